#pragma once
// The user interface of one scene (a scene module): it turns each tick's touches and mouse
// into pointer events on widgets, finds the widget under a screen point, opens the GUI pass,
// and offers the clicks and drags of tests and input scripts.
//
// Hit testing: the widgets are the objects with a Rect, drawn in tree order, so the last
// one in tree order under a point is on top. A widget is a hit target when its object is
// active and it has a switched-on Selectable (button, slider, stick), Image (with hitTarget)
// or Label (with hitTarget). The pointer's events go to the nearest object, from the hit one
// up through its parents, that holds a switched-on Selectable, or to the hit object itself
// when none does: a press on a button's picture or label is a press on the button.
//
// Down goes to every running component of that object (onPointerDown); moves of the pressing
// pointer reach its Selectables (onDrag); up goes to the object that took the down, wherever
// the pointer is lifted (onPointerUp, with `over` the object under it then). A button clicks
// when lifted over itself.
//
// Touches come from the InputState service in order. The mouse's left button is the pointer
// kMousePointerId, unless the input state reports it as a touch. Pointers already down when
// the scene starts belong to the scene before and are ignored until lifted.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/ui/Gui.h"
#include "engine/ui/PointerEvent.h"

namespace eng::input {
class InputState;
}

namespace eng::ui {

using input::InputState;

class UiSystem : public SceneModule {
 public:
  explicit UiSystem(Scene& scene) : scene_(scene) {}

  void sceneStarted() override;
  void inputPass() override;
  void afterLateFrame(float dt) override;

  // Pointer events by hand; the input pass uses the same.
  void pointerDown(int id, Vec2 position);
  void pointerMove(int id, Vec2 position);
  void pointerUp(int id, Vec2 position);
  void pointerCancel(int id);
  bool pointerIsDown(int id) const;

  // The topmost hit target under a screen point; null when none.
  GameObject* hitTest(Vec2 screenPoint) const;
  // Where a pointer's events at this point go (see above); null when nothing is hit.
  GameObject* eventTarget(Vec2 screenPoint) const;

  // The Button at an object path clicks, as a user's click would; false with a warning when
  // there is no such button or it refuses, and an error when the path names several objects.
  // `asker` (an input script's "file:line") starts each message.
  bool click(std::string_view path, std::string_view asker = {});
  // The Slider at an object path takes a value, as a drag would; false as for click, or with
  // a warning when it is not usable.
  bool setSlider(std::string_view path, float value, std::string_view asker = {});
  // The same, carried out in this tick's input pass, once the components new to the scene are
  // created: a script's click at time 0 must find the scene as ready as a player's first click.
  void queueClick(std::string path, std::string asker = {});
  void queueSlider(std::string path, float value, std::string asker = {});

  Gui& gui();
  Vec2 screenSize() const;

  // Keyboard and pad navigation, for screens played without a pointer. A front end chooses
  // where the focus may go:
  //  - Off: nowhere; nothing has the focus.
  //  - All (menus, a pause: where nothing else reads the arrows): each input pass the arrow
  //    keys or the d-pad move the focus to the nearest button or slider that way, Enter or the
  //    pad's A clicks a button, left and right move a focused slider a tenth of its range (or
  //    one whole number). The items are those a click could reach: shown, interactable, and
  //    inside the topmost modal overlay when one is open.
  //  - Play (the game running, its arrows walking and its d-pad sides drinking): only where the
  //    pad has no button of its own, the buttons of a modal panel open over the game (a
  //    patrol's demand, the death screen) or, with none open, the HUD's prompts (Button's
  //    `prompt`: "Kılıcı Al", "Konuş"). The focus lands on the first by itself, so the player
  //    sees what A will press; the d-pad's up and down or Tab and Shift+Tab go to the next and
  //    the one before, Enter or A clicks. A key or pad button the game binds to an action is
  //    left to the action.
  enum class Navigation { Off, All, Play };
  void setNavigation(Navigation mode);
  void setNavigation(bool on) { setNavigation(on ? Navigation::All : Navigation::Off); }
  Navigation navigation() const { return navigation_; }
  // The focused button's or slider's object, or null; one that can no longer be reached loses it.
  GameObject* focused() const;
  // Moves the focus towards `direction` (screen pixels, y up); with nothing focused, the first
  // item from the top left takes it.
  void moveFocus(Vec2 direction);
  // Clicks the focused button; false when none (or a slider has the focus).
  bool pressFocused();

 private:
  struct Focusable {
    GameObject* object;
    Vec2 centre;
  };
  std::vector<Focusable> focusable() const;
  // Reading order: higher on the screen first, then further left.
  static bool readsBefore(const Focusable& a, const Focusable& b) {
    return a.centre.y != b.centre.y ? a.centre.y > b.centre.y : a.centre.x < b.centre.x;
  }
  void navigate(const InputState& in);
  void navigateInPlay(const InputState& in);
  bool stepFocusedSlider(float towards);

  Navigation navigation_ = Navigation::Off;
  GameObject* focused_ = nullptr;

  struct Press {
    int id;
    GameObject* target;  // null: pressed on nothing
    Vec2 position;
  };
  Press* find(int id);
  void deliverDown(GameObject& target, const PointerEvent& e);
  void deliverUp(GameObject& target, const PointerEvent& e);

  struct Queued {
    std::string path;
    bool slider;
    float value;
    std::string asker;
  };

  Scene& scene_;
  std::vector<Queued> queued_;
  std::vector<Press> presses_;
  std::vector<int> foreign_;  // pointers down before the scene started
  bool foreignMouse_ = false;
  Gui ownGui_;
};

}  // namespace eng::ui
