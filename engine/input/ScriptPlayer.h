#pragma once
// Plays an input script into the input state, one tick at a time.
//
//   player.apply(secondsSinceStart, step, input);   // between input.beginTick() and input.endEvents()
//
// `step` counts the run's steps from 0 (the stamp @N of recorded scripts). Every command
// whose time (or step) has come is applied, in file order. A key press is released,
// and a tap lifted, at the next apply; a swipe moves its finger at every apply until its
// time is up. Commands for the front end (click, slider, screen, device, advert close) go to the
// handler set with setUiHandler; without one they are reported through the log and skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"

namespace eng {
class Log;
}

namespace eng::input {

class InputState;

// The touch id taps of a script use.
inline constexpr int kScriptTapId = -2;

class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

  using UiHandler = std::function<void(const ScriptCommand&)>;
  void setUiHandler(UiHandler handler) { ui_ = std::move(handler); }
  // Where pad commands go in place of the input state (a front end's virtual pad, whose events
  // come back to the input state the way a real pad's do).
  void setPadHandler(UiHandler handler) { pad_ = std::move(handler); }
  void setLog(Log* log) { log_ = log; }

  void apply(double now, long step, InputState& input);
  // Adds a command after the script's last: a live source of input (a bot) feeds the player
  // so, with commands stamped by step, which then work as a script's do.
  void add(ScriptCommand command) { script_.commands.push_back(std::move(command)); }
  // Every command applied and nothing left to release.
  bool finished() const;
  const InputScript& script() const { return script_; }
  // "file:line" of a command, for the messages its handler writes.
  std::string where(const ScriptCommand& c) const { return script_.file + ":" + std::to_string(c.line); }

 private:
  void run(const ScriptCommand& c, double now, InputState& input);
  static void playPad(const ScriptCommand& c, InputState& input);

  InputScript script_;
  std::size_t next_ = 0;
  UiHandler ui_;
  UiHandler pad_;
  Log* log_ = nullptr;
  std::vector<Key> releaseKeys_;
  bool liftTap_ = false;
  std::vector<ScriptCommand> swipes_;  // in progress
};

}  // namespace eng::input
