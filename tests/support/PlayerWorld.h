#pragma once
// A level with the player, the orbit camera and the HUD built from the game's own templates,
// on a flat ground, ticked at the fixed step with the tick's input filled by the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/input/InputState.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Screen.h"

class JoystickPlayerExample;
class mycamera;
class controlpad;
class Market;
class animasyonlar;
namespace eng::anim {
class StateMachine;
}
namespace eng::ui {
class Stick;
}

namespace playertest {

struct Options {
  // Extra fields of the player's JoystickPlayerExample and of the camera's mycamera, as JSON
  // members (", "-separated, no braces).
  std::string player;
  std::string camera;
  // Player pose.
  std::string playerPosition = "[0, 0, 0]";
  float playerYaw = 0.0f;
  // Extra root objects, as JSON objects separated by commas.
  std::string objects;
};

class PlayerWorld {
 public:
  explicit PlayerWorld(const Options& options = {});
  ~PlayerWorld();

  eng::Engine engine;
  eng::ui::Screen screen;
  eng::input::InputState input;
  eng::ui::Gui gui;
  std::unique_ptr<eng::RecordingAudio> audio;

  using Events = std::function<void(eng::input::InputState&)>;
  void tick(const Events& events = {});
  void ticks(int n, const Events& events = {});
  // Holds the stick pushed towards `push` (screen x right, y up; length 1 is the rim) for
  // `n` ticks, pressing it first when it is not pressed yet.
  void holdStick(eng::Vec2 push, int n);
  void releaseStick();

  eng::Scene& scene() const { return *engine.scene(); }
  eng::GameObject& object(std::string_view path) const;
  JoystickPlayerExample& player() const;
  mycamera& camera() const;
  controlpad& pad() const;
  eng::ui::Stick& stick() const;
  eng::anim::StateMachine& machine() const;
  Market& market() const;
  animasyonlar& drawn() const;
  // Where the stick's centre is on the screen, and its radius, in pixels.
  static constexpr eng::Vec2 kStickCentre{190.0f, 190.0f};
  static constexpr float kStickRadius = 120.0f;

 private:
  bool stickDown_ = false;
};

// The level text the world loads (for tests that load it themselves).
std::string levelText(const Options& options);

}  // namespace playertest
