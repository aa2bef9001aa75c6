#pragma once
// Gamepads through SDL's game-controller API, into the input state: the last pad plugged in
// plays (pads can come and go during play), its sticks with a dead zone, its buttons by their
// place on the pad. A virtual pad (SDL's virtual joystick, described as a game controller) can
// stand in for a real one, driven by a script's pad commands, so a run can be played by a pad
// from start to end where there is none.
#include <string>

#include "engine/input/InputScript.h"

union SDL_Event;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;
struct _SDL_Joystick;
typedef struct _SDL_Joystick SDL_Joystick;

namespace eng {
class Log;
namespace input {
class InputState;
}
}  // namespace eng

namespace app {

class SdlPad {
 public:
  // Below this share of a stick's travel, it reads as centred.
  static constexpr float kDeadZone = 0.2f;

  SdlPad(eng::input::InputState& state, eng::Log& log);
  ~SdlPad();
  SdlPad(const SdlPad&) = delete;
  SdlPad& operator=(const SdlPad&) = delete;

  // Controller events (plugged, pulled, buttons, sticks); other events are left alone.
  void handle(const SDL_Event& event);

  // Plugs in a virtual pad; false with `error` set where SDL cannot make one.
  bool attachVirtual(std::string& error);
  // A script's pad command, played on the virtual pad (its events come back through handle()).
  void play(const eng::input::ScriptCommand& command);

 private:
  void open(int deviceIndex);
  void close();
  void stick(bool left);

  eng::input::InputState& state_;
  eng::Log& log_;
  bool up_ = false;
  SDL_GameController* pad_ = nullptr;
  int instance_ = -1;
  int virtualIndex_ = -1;
  SDL_Joystick* virtual_ = nullptr;
  float axes_[4] = {0, 0, 0, 0};  // left x, left y, right x, right y (SDL's: y down)
};

}  // namespace app
