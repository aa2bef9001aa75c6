/*
 * Feeds one game controller at a time into the shared input state and can add a virtual one that a
 * script plays. Device events open and close pads, and button and axis events count only when they
 * carry the instance id of the open pad. Raw axis values are kept in SDL's direction, and stick()
 * turns a pair of them into a dead-zoned stick position. attachVirtual() must succeed before
 * play() has any effect; what play() sets returns as ordinary SDL events through handle(), so
 * scripted and real input share one path.
 */
#include "app/desktop/SdlPad.h"

#include <SDL.h>

#include <cmath>
#include <optional>

#include "engine/Log.h"
#include "engine/input/InputState.h"

namespace app {

namespace {

using eng::input::PadButton;

// Buttons with no counterpart in PadButton give nullopt, and handle() then ignores them.
std::optional<PadButton> buttonOf(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return std::nullopt;
  }
}

// The inverse of buttonOf(), used to press a script's button on the virtual pad. A new PadButton
// needs a case in both, or it falls through to A here.
SDL_GameControllerButton sdlButtonOf(PadButton b) {
  switch (b) {
    case PadButton::A: return SDL_CONTROLLER_BUTTON_A;
    case PadButton::B: return SDL_CONTROLLER_BUTTON_B;
    case PadButton::X: return SDL_CONTROLLER_BUTTON_X;
    case PadButton::Y: return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::Back: return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Start: return SDL_CONTROLLER_BUTTON_START;
    case PadButton::LeftShoulder: return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case PadButton::RightShoulder: return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case PadButton::DpadUp: return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::DpadDown: return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::DpadLeft: return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::DpadRight: return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  }
  return SDL_CONTROLLER_BUTTON_A;
}

// A stick's two axes past a round dead zone, rescaled so the edge of the zone reads 0.
eng::Vec2 pastDeadZone(float x, float y) {
  const float length = std::sqrt(x * x + y * y);
  if (length < SdlPad::kDeadZone) return eng::Vec2(0.0f);
  // A push of (0.6, 0) has length 0.6 and gives (0.6 - 0.2) / 0.8 = 0.5. A corner of (1, 1) has
  // length 1.41 and is capped at 1, giving about (0.71, 0.71). The early return also keeps the
  // division below away from a zero length.
  const float scaled = std::min(1.0f, (length - SdlPad::kDeadZone) / (1.0f - SdlPad::kDeadZone));
  return eng::Vec2(x, y) * (scaled / length);
}

}  // namespace

// A failed start is only logged, and the game goes on without pads; up_ records whether there is a
// subsystem to quit later.
SdlPad::SdlPad(eng::input::InputState& state, eng::Log& log) : state_(state), log_(log) {
  up_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!up_) log_.warn(std::string("gamepads: SDL's game controllers did not start: ") + SDL_GetError());
}

// Handles are closed before the virtual device is detached, and the subsystem they belong to is
// quit last.
SdlPad::~SdlPad() {
  close();
  if (virtualIndex_ >= 0) {
    if (virtual_) SDL_JoystickClose(virtual_);
    SDL_JoystickDetachVirtual(virtualIndex_);
  }
  if (up_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlPad::open(int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    log_.warn(std::string("gamepads: a pad could not be opened: ") + SDL_GetError());
    return;
  }
  // The new pad is opened first, so a failure above leaves the current one playing. close() has to
  // come before the assignments below, as it resets pad_ and instance_.
  close();  // the newest pad plays
  pad_ = pad;
  instance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  state_.setPadConnected(true);
  const char* name = SDL_GameControllerName(pad);
  log_.info(std::string("gamepad plugged in: ") + (name ? name : "(no name)"));
}

void SdlPad::close() {
  if (!pad_) return;
  SDL_GameControllerClose(pad_);
  pad_ = nullptr;
  instance_ = -1;
  // Axis events arrive only on change, so a deflection left over from this pad would otherwise be
  // mixed into the next pad's first stick reading.
  for (float& a : axes_) a = 0.0f;
  state_.setPadConnected(false);
}

// Both axes are sent together, since the round dead zone depends on the length of the pair and not
// on one axis alone.
void SdlPad::stick(bool left) {
  const int at = left ? 0 : 2;
  // SDL's y grows downwards; the game's up is positive.
  const eng::Vec2 v = pastDeadZone(axes_[at], -axes_[at + 1]);
  state_.setPadStick(left ? eng::input::PadStick::Left : eng::input::PadStick::Right, v);
}

void SdlPad::handle(const SDL_Event& e) {
  switch (e.type) {
    // For this event SDL's which is a device index; for the other controller events it is an
    // instance id, which is why only those are compared with instance_.
    case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (e.cdevice.which != instance_) break;
      log_.info("gamepad pulled out");
      close();
      // Another pad still plugged in takes over.
      for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) {
          open(i);
          break;
        }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which != instance_) break;
      if (const auto b = buttonOf(e.cbutton.button)) state_.setPadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      // The triggers follow the four stick axes in SDL's numbering, so this test also keeps the
      // index within axes_.
      if (e.caxis.which != instance_ || e.caxis.axis > SDL_CONTROLLER_AXIS_RIGHTY) break;
      // SDL's range is -32768 to 32767, so the lowest value would come out slightly below -1
      // without the limit.
      axes_[e.caxis.axis] = std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f);
      stick(e.caxis.axis <= SDL_CONTROLLER_AXIS_LEFTY);
      break;
    }
    default: break;
  }
}

bool SdlPad::attachVirtual(std::string& error) {
  if (!up_) {
    error = "SDL's game controllers did not start";
    return false;
  }
  // SDL drops a pad's input while the window is in the background, as it should for a player's
  // pad; a script's pad plays on whatever the display does with the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  // play() uses the controller API's axis and button numbers as joystick indices, so the device
  // gets as many of both as that API names.
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Virtual pad";
  virtualIndex_ = SDL_JoystickAttachVirtualEx(&desc);
  if (virtualIndex_ < 0) {
    error = std::string("no virtual pad: ") + SDL_GetError();
    return false;
  }
  // Opened as a joystick too, so its values can be set; the game reads it as a controller.
  virtual_ = SDL_JoystickOpen(virtualIndex_);
  if (!virtual_) {
    // virtualIndex_ stays set here, so the destructor still detaches the device.
    error = std::string("the virtual pad did not open: ") + SDL_GetError();
    return false;
  }
  return true;
}

void SdlPad::play(const eng::input::ScriptCommand& c) {
  using Kind = eng::input::ScriptCommand::Kind;
  if (!virtual_) return;
  // Full travel becomes 32767 either way, and 0.5 becomes 16384. The clamp keeps the result within
  // Sint16.
  const auto axis = [](float v) { return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); };
  switch (c.kind) {
    case Kind::PadDown:
    case Kind::PadUp:
      SDL_JoystickSetVirtualButton(virtual_, sdlButtonOf(c.padButton), c.kind == Kind::PadDown ? 1 : 0);
      break;
    case Kind::PadStick: {
      const int x = c.id == 0 ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
      SDL_JoystickSetVirtualAxis(virtual_, x, axis(c.from.x));
      // In SDL's numbering a stick's y axis directly follows its x. The y is negated here and
      // again in stick(), so a script's 0.6 upwards travels as -0.6 and is 0.6 again before the
      // dead zone.
      SDL_JoystickSetVirtualAxis(virtual_, x + 1, axis(-c.from.y));
      break;
    }
    default: break;  // connect and disconnect: the virtual pad is plugged in for the whole run
  }
}

}  // namespace app
