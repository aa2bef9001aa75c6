/*
 * Translates SDL's keyboard, mouse, finger and window events into calls on a shared input state it
 * refers to but does not own. A tick runs as beginTick(), then handle() for the tick's events,
 * then endEvents(). Positions are turned into drawable pixels with y growing upwards before they
 * are stored. The right mouse button switches mouse-look, which decides whether motion is stored
 * as a delta or as a cursor position.
 */
#include "app/desktop/SdlInput.h"

#include <SDL.h>

#include "engine/input/InputState.h"

namespace app {

namespace {

using eng::input::Key;

// Letters and the digits 1 to 9 are mapped by offset, so Key must keep A to Z and Num1 to Num9 in
// unbroken order: the scancode of D lies 3 past A and gives Key::A + 3. SDL places 0 after 9,
// hence its own case below. Left and right modifiers share one key.
std::optional<Key> keyOf(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return Key::Control;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return Key::Alt;
    default: return std::nullopt;
  }
}

// These numbers are the input state's own, not SDL's; handle() relies on 1 being the right button
// to start mouse-look.
int buttonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// SDL finger ids are 64-bit; the input state keeps ints. Small ids stay as they are.
int fingerId(SDL_FingerID id) { return static_cast<int>(id & 0x3fffffff); }

}  // namespace

void SdlInput::beginTick() { state_.beginTick(); }

// SDL reports the mouse in window units, which on high-density screens differ from pixels. With an
// 800 x 600 window over a 1600 x 1200 drawable, the point (100, 50) becomes (200, 1200 - 100) =
// (200, 1100). A zero window size falls back to a scale of 1 rather than dividing by it.
eng::Vec2 SdlInput::toPixels(float windowX, float windowY) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  const float sx = ww > 0 ? float(dw) / float(ww) : 1.0f;
  const float sy = wh > 0 ? float(dh) / float(wh) : 1.0f;
  return {windowX * sx, float(dh) - windowY * sy};
}

std::optional<eng::Vec2> SdlInput::pointerPosition(const SDL_Event& e) const {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also sends touches as made-up mouse events; dropping those keeps one tap from counting
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return toPixels(float(e.button.x), float(e.button.y));
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      int dw = 1, dh = 1;
      SDL_GL_GetDrawableSize(window_, &dw, &dh);
      // Finger positions come as shares of the window from 0 to 1, so they are multiplied by the
      // drawable size directly and do not go through toPixels().
      return eng::Vec2{e.tfinger.x * float(dw), (1.0f - e.tfinger.y) * float(dh)};
    }
    default: return std::nullopt;
  }
}

SdlInput::SdlInput(eng::input::InputState& state, SDL_Window* window) : state_(state), window_(window) {
  holdMouseAxes();
}

// Outside mouse-look, plain cursor movement must not turn the view. The axes are held only
// when the look changes, so a script played over the player's input may hold them its own way.
void SdlInput::holdMouseAxes() {
  if (looking_) {
    state_.clearAxis("Mouse X");
    state_.clearAxis("Mouse Y");
  } else {
    state_.setAxis("Mouse X", 0.0f);
    state_.setAxis("Mouse Y", 0.0f);
  }
}

void SdlInput::setLook(bool on) {
  if (on == looking_) return;
  // This must be set before holdMouseAxes(), which reads it to choose between clearing and holding
  // the axes.
  looking_ = on;
  SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
  holdMouseAxes();
}

void SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (e.key.repeat) break;
      if (auto k = keyOf(e.key.keysym.scancode)) state_.setKey(*k, e.type == SDL_KEYDOWN);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
      // SDL's yrel grows downwards, so it is negated to match the upward y used for positions.
      if (looking_) state_.addMouseDelta({float(e.motion.xrel), -float(e.motion.yrel)});
      else state_.setMousePosition(toPixels(float(e.motion.x), float(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      const int b = buttonIndex(e.button.button);
      // The position is stored before the button, so a press lands where the cursor is now. During
      // mouse-look the pointer is captured and the last free position is kept, also on the right
      // button's release, since looking_ is still true here.
      if (!looking_) state_.setMousePosition(toPixels(float(e.button.x), float(e.button.y)));
      state_.setMouseButton(b, down);
      if (b == 1) setLook(down);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int dw = 1, dh = 1;
      SDL_GL_GetDrawableSize(window_, &dw, &dh);
      const eng::Vec2 p{e.tfinger.x * float(dw), (1.0f - e.tfinger.y) * float(dh)};
      const int id = fingerId(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) state_.touchBegin(id, p);
      else if (e.type == SDL_FINGERMOTION) state_.touchMove(id, p);
      else state_.touchEnd(id, p);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while away would otherwise stay held.
        for (int k = 0; k < eng::input::kKeyCount; ++k) state_.setKey(static_cast<Key>(k), false);
        for (int b = 0; b < eng::input::kMouseButtons; ++b) state_.setMouseButton(b, false);
        // The right button's release may go to another window, so the capture is ended here too.
        setLook(false);
      }
      break;
    default: break;
  }
}

void SdlInput::endEvents(float dt) { state_.endEvents(dt); }

}  // namespace app
