#pragma once
// Fills the engine's input state from the page's events: touches (every finger at once), the
// mouse and the keyboard. The browser delivers events between animation frames; they are
// queued as they come and handed to the input state at the start of the next tick, in order,
// so a tick sees its events the way the desktop's does.
//
// Positions are in the canvas's drawing pixels with the origin at the bottom left. The right
// mouse button held turns the camera (the pointer is locked while it is held).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/web/WebKeys.h"
#include "engine/Math.h"

namespace eng::input {
class InputState;
}

namespace app {

class WebInput {
 public:
  enum class Kind : std::uint8_t { Key, MouseMove, MouseLook, MouseButton, TouchBegin, TouchMove, TouchEnd, Blur };
  struct Event {
    Kind kind = Kind::Key;
    int code = 0;  // key, mouse button or touch id
    bool down = false;
    eng::Vec2 at{0.0f};  // drawing pixels, bottom left; a look's movement in CSS pixels
  };

  explicit WebInput(eng::input::InputState& state);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Start of a tick: forget last tick's edges.
  void beginTick();
  // The queued events for this tick, in the order they came (a release of what was pressed in
  // the same tick waits for the next); the caller applies those the game sees (an advert's
  // pointer presses are the advert's).
  std::vector<Event> takeEvents();
  void apply(const Event& e);
  void endEvents(float dt);

  bool mouseLook() const { return looking_; }
  // Where a pointer press or release happens; none for other events.
  static std::optional<eng::Vec2> pointerPress(const Event& e);
  static std::optional<eng::Vec2> pointerRelease(const Event& e);

  // Called from the page's event handlers.
  void queue(const Event& e) { queued_.push_back(e); }
  // Canvas CSS pixels to drawing pixels, bottom left.
  static eng::Vec2 toPixels(double cssX, double cssY);

 private:
  void setLook(bool on);
  void holdMouseAxes();

  eng::input::InputState& state_;
  std::vector<Event> queued_;
  bool looking_ = false;
};

}  // namespace app
