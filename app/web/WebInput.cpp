/*
 * Turns the page's keyboard, mouse, touch and blur callbacks into one ordered queue, and plays it
 * into the engine's input state a tick at a time. The handlers only queue; they leave the input
 * state alone. After beginTick the caller drains the queue with takeEvents and gives apply the
 * events the game should have. The look flag ties both ends together: apply switches it with the
 * right button, and onMouse reads it to decide how a movement is queued.
 */
#include "app/web/WebInput.h"

#include <emscripten/html5.h>

#include <algorithm>

#include "engine/input/InputState.h"

namespace app {

namespace {

constexpr const char* kCanvas = "#canvas";

WebInput::Event pointerEvent(WebInput::Kind kind, int code, bool down, eng::Vec2 at) {
  WebInput::Event e;
  e.kind = kind;
  e.code = code;
  e.down = down;
  e.at = at;
  return e;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* k, void* self) {
  const auto key = webKey(k->code);
  if (!key) return EM_FALSE;  // the browser's own keys (reload, developer tools) stay the browser's
  // A held key's auto-repeat is kept from the page but not queued, so a long hold reaches the game
  // as one press.
  if (k->repeat) return EM_TRUE;
  static_cast<WebInput*>(self)->queue(
      pointerEvent(WebInput::Kind::Key, static_cast<int>(*key), type == EMSCRIPTEN_EVENT_KEYDOWN, eng::Vec2(0.0f)));
  return EM_TRUE;
}

int mouseButton(unsigned short button) {
  // The page numbers them 0 left, 1 middle, 2 right; the game 0 left, 1 right, 2 middle.
  return button == 0 ? 0 : button == 2 ? 1 : button == 1 ? 2 : -1;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* m, void* self) {
  auto* input = static_cast<WebInput*>(self);
  const eng::Vec2 at = WebInput::toPixels(m->targetX, m->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      // The flag turns when apply handles the right button, so movements that arrive before that
      // still go as cursor places. A look carries the movement itself, with y negated because the
      // page counts it downward.
      if (input->mouseLook())
        input->queue(pointerEvent(WebInput::Kind::MouseLook, 0, false,
                                  eng::Vec2(static_cast<float>(m->movementX), -static_cast<float>(m->movementY))));
      else input->queue(pointerEvent(WebInput::Kind::MouseMove, 0, false, at));
      return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
    case EMSCRIPTEN_EVENT_MOUSEUP: {
      const int b = mouseButton(m->button);
      if (b < 0) return EM_FALSE;
      const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
      // The pointer is locked while the camera turns, so it cannot leave the page.
      if (b == 1 && down) emscripten_request_pointerlock(kCanvas, EM_FALSE);
      if (b == 1 && !down) emscripten_exit_pointerlock();
      input->queue(pointerEvent(WebInput::Kind::MouseButton, b, down, at));
      return EM_TRUE;
    }
    default: return EM_FALSE;
  }
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* t, void* self) {
  auto* input = static_cast<WebInput*>(self);
  for (int i = 0; i < t->numTouches; ++i) {
    const EmscriptenTouchPoint& p = t->touches[i];
    if (!p.isChanged) continue;
    const eng::Vec2 at = WebInput::toPixels(p.targetX, p.targetY);
    // A cancelled touch falls to the last case and is queued as an end. The mask keeps 30 bits, so
    // an id is never negative and cannot meet the negative keys takeEvents gives to mouse buttons.
    const WebInput::Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebInput::Kind::TouchBegin
                                : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebInput::Kind::TouchMove
                                                                     : WebInput::Kind::TouchEnd;
    // The page's touch ids grow without end; the input state keeps small ints.
    input->queue(pointerEvent(kind, static_cast<int>(p.identifier & 0x3fffffff), false, at));
  }
  return EM_TRUE;  // no mouse events made up from the touches, no scrolling or zooming
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void* self) {
  static_cast<WebInput*>(self)->queue(pointerEvent(WebInput::Kind::Blur, 0, false, eng::Vec2(0.0f)));
  return EM_FALSE;
}

}  // namespace

WebInput::WebInput(eng::input::InputState& state) : state_(state) {
  holdMouseAxes();
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouse);
  // Releases and movements are heard on the whole window, so a button pressed on the canvas and
  // let go outside it still gets its release.
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onBlur);
}

// Removes every handler set through emscripten's HTML5 API, not just the ones above; without it
// the page would go on calling handlers with a pointer to a dead object.
WebInput::~WebInput() { emscripten_html5_remove_all_event_listeners(); }

// With a 1600 by 900 drawing buffer shown at 800 by 450 CSS pixels, the point (100, 50) scales by
// 2 to (200, 100) and flips to (200, 800).
eng::Vec2 WebInput::toPixels(double cssX, double cssY) {
  int width = 1, height = 1;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  double cssWidth = 1.0, cssHeight = 1.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double sx = cssWidth > 0.0 ? width / cssWidth : 1.0;
  const double sy = cssHeight > 0.0 ? height / cssHeight : 1.0;
  return {static_cast<float>(cssX * sx), static_cast<float>(height - cssY * sy)};
}

void WebInput::beginTick() { state_.beginTick(); }

std::vector<WebInput::Event> WebInput::takeEvents() {
  // A press and its release in one tick (a quick tap on a slow frame) would leave the game no
  // tick that sees the finger or button down: the release and what follows wait for the next.
  std::vector<int> pressed;  // touch ids, and mouse buttons as -1 - button
  // For begin 5, move 5, end 5, begin 6 the loop stops with cut at 2, and the first two go out
  // now. The next call starts with an empty pressed list, so the end passes, and begin 6 with it.
  std::size_t cut = 0;
  for (; cut < queued_.size(); ++cut) {
    const Event& e = queued_[cut];
    const int key = e.kind == Kind::MouseButton ? -1 - e.code : e.code;
    const bool press = e.kind == Kind::TouchBegin || (e.kind == Kind::MouseButton && e.down);
    const bool release = e.kind == Kind::TouchEnd || (e.kind == Kind::MouseButton && !e.down);
    if (release && std::find(pressed.begin(), pressed.end(), key) != pressed.end()) break;
    if (press) pressed.push_back(key);
  }
  std::vector<Event> out(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(cut));
  queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(cut));
  return out;
}

std::optional<eng::Vec2> WebInput::pointerPress(const Event& e) {
  if ((e.kind == Kind::MouseButton && e.down && e.code == 0) || e.kind == Kind::TouchBegin) return e.at;
  return std::nullopt;
}

std::optional<eng::Vec2> WebInput::pointerRelease(const Event& e) {
  if ((e.kind == Kind::MouseButton && !e.down && e.code == 0) || e.kind == Kind::TouchEnd) return e.at;
  return std::nullopt;
}

// Outside mouse-look, plain cursor movement must not turn the view.
void WebInput::holdMouseAxes() {
  if (looking_) {
    state_.clearAxis("Mouse X");
    state_.clearAxis("Mouse Y");
  } else {
    state_.setAxis("Mouse X", 0.0f);
    state_.setAxis("Mouse Y", 0.0f);
  }
}

void WebInput::setLook(bool on) {
  if (on == looking_) return;
  // Set before the call, since holdMouseAxes picks its branch by this flag.
  looking_ = on;
  holdMouseAxes();
}

void WebInput::apply(const Event& e) {
  using eng::input::Key;
  switch (e.kind) {
    case Kind::Key: state_.setKey(static_cast<Key>(e.code), e.down); break;
    case Kind::MouseMove: state_.setMousePosition(e.at); break;
    case Kind::MouseLook: state_.addMouseDelta(e.at); break;
    case Kind::MouseButton:
      // During a look the cursor stays where the right button went down. That press still sets the
      // place, because the look starts only after it, while its release does not.
      if (!looking_) state_.setMousePosition(e.at);
      state_.setMouseButton(e.code, e.down);
      if (e.code == 1) setLook(e.down);
      break;
    case Kind::TouchBegin: state_.touchBegin(e.code, e.at); break;
    case Kind::TouchMove: state_.touchMove(e.code, e.at); break;
    case Kind::TouchEnd: state_.touchEnd(e.code, e.at); break;
    case Kind::Blur:
      // Keys released while away would otherwise stay held.
      for (int k = 0; k < eng::input::kKeyCount; ++k) state_.setKey(static_cast<Key>(k), false);
      for (int b = 0; b < eng::input::kMouseButtons; ++b) state_.setMouseButton(b, false);
      // The loop walks a copy, so cancelling a touch cannot disturb the list under it.
      for (const auto& t : std::vector<eng::input::Touch>(state_.touches())) state_.touchCancel(t.id);
      // The right button's release may never come once focus is gone, so the look ends here.
      setLook(false);
      break;
  }
}

void WebInput::endEvents(float dt) { state_.endEvents(dt); }

}  // namespace app
