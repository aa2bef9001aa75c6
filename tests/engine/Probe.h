/*
 * Each hook override adds a line such as "a.step" to a vector owned by the test, so probes sharing
 * one vector also record their order relative to each other.
 */
#pragma once
// A component that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testing_support {

struct Probe : eng::Component {
  std::string label = "p";
  // Borrowed, and null until a test sets it, which drops lines silently. It must outlive the
  // probe, whose destroy hook still writes.
  std::vector<std::string>* journal = nullptr;
  int ticks = 0;

  void note(const std::string& what) {
    if (journal) journal->push_back(label + "." + what);
  }
  void onBeforeCreate() override { note("beforeCreate"); }
  void onCreate() override { note("create"); }
  void onSwitchedOn() override { note("on"); }
  void onSwitchedOff() override { note("off"); }
  void onPhysicsStep(float) override { note("step"); }
  void onFrame(float) override { note("frame"); }
  void onLateFrame(float) override { note("late"); }
  void onGui() override { note("gui"); }
  void onDestroy() override { note("destroy"); }
  void Ping() { note("Ping"); }

  // Makes Ping reachable by name for delayed calls.
  static void reflect(eng::TypeBuilder<Probe>& t) { t.field("label", &Probe::label).op("Ping", &Probe::Ping); }
};

}  // namespace testing_support
