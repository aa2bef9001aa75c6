#pragma once
// What both runners do for the script commands that are the front end's, not the input
// state's: clicks and sliders go to the user interface, "screen" resizes the screen service,
// "device" lays the controls out for a desktop or a phone, "advert close" presses the close
// button of the stand-in advert. A recorder, when set, is told of each, as of the input
// state's own changes, so a recorded game holds all that reached the game.
//
// Each step, before the engine's tick: beforeTick(), which lays out a scene that has just
// started (before its components are made), as the desktop does for its device.
#include <functional>
#include <optional>
#include <string>

#include "engine/input/InputScript.h"

namespace eng {
class Engine;
class LocalAds;
class Scene;
namespace input {
class InputState;
}
namespace ui {
struct Screen;
}
}  // namespace eng

namespace app {

class FrontEndCommands {
 public:
  FrontEndCommands(eng::Engine& engine, eng::input::InputState& input, eng::ui::Screen& screen, eng::LocalAds* ads)
      : engine_(engine), input_(input), screen_(screen), ads_(ads) {}

  using Recorder = std::function<void(const eng::input::ScriptCommand&)>;
  void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

  // `where`: the script line it came from, for the user interface's warnings.
  void handle(const eng::input::ScriptCommand& command, const std::string& where = {});
  // The device the controls are laid out for; none (the level's own layout) until set.
  void setDevice(bool phone);
  std::optional<bool> device() const { return phone_; }
  void beforeTick();

 private:
  eng::Engine& engine_;
  eng::input::InputState& input_;
  eng::ui::Screen& screen_;
  eng::LocalAds* ads_;
  Recorder recorder_;
  std::optional<bool> phone_;
  const eng::Scene* laidOut_ = nullptr;
};

}  // namespace app
