#pragma once
// Fills the engine's input state from SDL events, one tick at a time.
//
// Keyboard: held keys by position (scancode), so W A S D sit where they should on any layout.
// Mouse: position in drawable pixels, origin at the bottom left. Mouse-look: while the right
// button is held the pointer is captured and its movement drives the "Mouse X" / "Mouse Y"
// axes; otherwise those axes read 0 so the cursor can move to buttons without turning the view.
// Touch: fingers as touches. With mouse-as-touch (phone mode) the input state turns left-button
// drags into a touch itself.
#include <optional>

#include "engine/Math.h"

union SDL_Event;
struct SDL_Window;

namespace eng::input {
class InputState;
}

namespace app {

class SdlInput {
 public:
  SdlInput(eng::input::InputState& state, SDL_Window* window);

  // Start of a tick: forget last tick's edges.
  void beginTick();
  void handle(const SDL_Event& event);
  // End of the tick's events: axes from what is held now.
  void endEvents(float dt);
  bool mouseLook() const { return looking_; }
  // Where a mouse button or finger event happens, in the input state's pixels; none for
  // other events.
  std::optional<eng::Vec2> pointerPosition(const SDL_Event& event) const;

 private:
  eng::Vec2 toPixels(float windowX, float windowY) const;
  void setLook(bool on);
  void holdMouseAxes();

  eng::input::InputState& state_;
  SDL_Window* window_;
  bool looking_ = false;
};

}  // namespace app
