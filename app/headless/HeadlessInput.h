#pragma once
// The input side of a headless run: the input state, the screen size and the GUI the
// engine's components expect of a front end, filled each tick from an input script when one
// is given (see README, "Scripted input").
#include <memory>
#include <string>

#include "app/FrontEndCommands.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Screen.h"

namespace eng {
class Engine;
}

namespace app {

class HeadlessInput {
 public:
  // `ads`: the stand-in adverts a script's "advert close" presses; none ignores it.
  explicit HeadlessInput(eng::Engine& engine, eng::LocalAds* ads = nullptr);
  HeadlessInput(const HeadlessInput&) = delete;
  HeadlessInput& operator=(const HeadlessInput&) = delete;

  // False with `error` ("FILE:LINE: expected ...") for a file that cannot be read or parsed.
  bool loadScript(const std::string& file, std::string& error);
  // Fills the input of the coming tick of `dt` seconds (one step of the run).
  void beforeTick(float dt);
  // Steps begun so far.
  long steps() const { return step_; }

  eng::input::InputState input;
  eng::ui::Screen screen;
  eng::ui::Gui gui;
  FrontEndCommands frontEnd;

 private:
  eng::Engine& engine_;
  std::unique_ptr<eng::input::ScriptPlayer> player_;
  long step_ = 0;
};

}  // namespace app
