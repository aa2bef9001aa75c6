#pragma once
// A flat field with the player, the main camera, the level manager, the shop (switched
// off: tests set its drawn-weapon flags), an axe on the player, the player's reach volume, and
// the soldiers a test asks for, built from the game's own soldier template. Ticked at the fixed
// step, 0.02 s a tick, one physics step and one frame each.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Screen.h"

class BotClass;
class JoystickPlayerExample;
class Market;
class WeaponClass;
class test;
namespace eng {
class Body;
class NavAgent;
namespace anim {
class StateMachine;
}
}  // namespace eng

namespace combattest {

// One soldier of the template, as a level object: its name, place, extra BotClass fields (JSON
// members) and extra object members (a "tag", "rotation", or "children" overrides). It chases
// the player within 10 units unless the fields say otherwise.
std::string soldier(const std::string& name, eng::Vec3 position, const std::string& fields = "",
                    const std::string& extra = "");

struct Options {
  std::string soldiers;  // level objects, comma-separated
  eng::Vec3 playerPosition{0.0f};
  std::string player = {};    // extra JoystickPlayerExample fields
  std::string objects = {};   // extra root objects
  std::string assets = {};    // extra level assets, as JSON members
  std::string includes = {};  // extra template files of levels/, as JSON strings
  int buildIndex = -1;
};

class SoldierWorld {
 public:
  explicit SoldierWorld(const Options& options);
  ~SoldierWorld();

  eng::Engine engine;
  eng::ui::Screen screen;
  eng::ui::Gui gui;
  std::unique_ptr<eng::RecordingAudio> audio;

  void ticks(int n = 1);
  // Ticks until `seconds` of game time have passed from now (rounded to whole steps).
  void run(double seconds);
  double now() const;

  eng::Scene& scene() const { return *engine.scene(); }
  eng::GameObject& object(std::string_view path) const;
  BotClass& soldier(std::string_view name) const;
  eng::anim::StateMachine& machine(std::string_view name) const;
  eng::NavAgent& agent(std::string_view name) const;
  // The soldier's ragdoll root bone (the hips) and its body.
  eng::Transform& hips(std::string_view name) const;
  eng::Body& hipsBody(std::string_view name) const;
  JoystickPlayerExample& player() const;
  eng::Transform& camera() const;
  Market& shop() const;
  test& manager() const;
  WeaponClass& axe() const;

  // Puts the player at `p` (the soldiers measure from there on their next step).
  void placePlayer(eng::Vec3 p);
  // One hit of the player's axe on the soldier, as the engine reports a weapon touching its
  // body volume (the axe is drawn for it).
  void axeHit(std::string_view name);
  // The spear's side of a spear kill with presentation `variant`: the catch, the wait, the
  // follow-up, the behaviour switched off once it has run, and the kill counted.
  void spearKill(std::string_view name, int variant);
  // Damage events (the player's blade hits) logged so far, with their times.
  std::vector<double> hits();
};

}  // namespace combattest
