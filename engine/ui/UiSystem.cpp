/*
 * Turns touches, the mouse, keys, the pad and queued requests from scripts into presses, drags,
 * clicks and slider changes on a scene's widgets. Each input pass runs the queued requests first,
 * then navigation, then the pointers. A pointer's press remembers the object it began on, and
 * later moves and the release go to that object wherever the pointer is. Hit testing and focus
 * both walk the widgets in drawing order, so what is on top wins and a modal overlay hides what
 * was drawn before it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TreeWalk.h"

namespace eng::ui {

namespace {

using input::TouchPhase;

template <class T> bool hasRunning(const GameObject& go) {
  for (T* c : go.components<T>())
    if (c->running()) return true;
  return false;
}

// Whether the object stops a pointer. A running Selectable does so even when it is not
// interactable, so a disabled button still shields what lies behind it.
bool isHitTarget(const GameObject& go) {
  if (hasRunning<Selectable>(go)) return true;
  for (Image* i : go.components<Image>())
    if (i->running() && i->hitTarget()) return true;
  for (Label* l : go.components<Label>())
    if (l->running() && l->hitTarget()) return true;
  return false;
}

// The components to tell, taken before any of them runs (a handler may add components).
std::vector<Component*> listeners(GameObject& go) {
  std::vector<Component*> out;
  for (const auto& c : go.allComponents())
    if (c->running() && c->created()) out.push_back(c.get());
  return out;
}

}  // namespace

// Pointers already down when the scene starts belong to whatever came before. They are noted here
// and ignored until lifted, so a press held across a scene change does not act on the new widgets.
void UiSystem::sceneStarted() {
  if (const InputState* in = scene_.engine().service<InputState>()) {
    for (const input::Touch& t : in->touches()) foreign_.push_back(t.id);
    foreignMouse_ = in->mouseButton(0);
  }
}

// Nothing is looked up yet: the path is resolved when the next input pass runs the request, so a
// wrong path is reported then.
void UiSystem::queueClick(std::string path, std::string asker) {
  queued_.push_back(Queued{std::move(path), false, 0.0f, std::move(asker)});
}
void UiSystem::queueSlider(std::string path, float value, std::string asker) {
  queued_.push_back(Queued{std::move(path), true, value, std::move(asker)});
}

void UiSystem::inputPass() {
  // A click may load another scene or queue more; this scene's list is taken first.
  std::vector<Queued> queued;
  queued.swap(queued_);
  // Requests made while these run land in the emptied queued_ and wait for the next pass, so a
  // click that queues itself again cannot loop here forever.
  for (const Queued& q : queued) {
    if (q.slider) setSlider(q.path, q.value, q.asker);
    else click(q.path, q.asker);
  }
  // The requests above need no input service, so they work without one; navigation and pointers
  // stop here.
  const InputState* in = scene_.engine().service<InputState>();
  if (!in) return;
  if (navigation_ == Navigation::All) navigate(*in);
  else if (navigation_ == Navigation::Play) navigateInPlay(*in);
  for (const input::Touch& t : in->touches()) {
    const bool ends = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
    // The ending phase is swallowed too, so no widget gets an up without a down.
    if (auto f = std::find(foreign_.begin(), foreign_.end(), t.id); f != foreign_.end()) {
      if (ends) foreign_.erase(f);
      continue;
    }
    const bool known = find(t.id) != nullptr;
    switch (t.phase) {
      case TouchPhase::Began: pointerDown(t.id, t.position); break;
      case TouchPhase::Moved:
        // A touch first met while moving or resting is taken as a press at its present place.
        if (known) pointerMove(t.id, t.position);
        else pointerDown(t.id, t.position);
        break;
      case TouchPhase::Stationary:
        if (!known) pointerDown(t.id, t.position);
        break;
      case TouchPhase::Ended:
        // The press is put where the touch came from: at (110, 50) with a delta of (10, 0) it goes
        // down at (100, 50) and up at (110, 50).
        if (!known) pointerDown(t.id, t.position - t.delta);  // down and up within one tick
        pointerUp(t.id, t.position);
        break;
      case TouchPhase::Cancelled:
        if (known) pointerCancel(t.id);
        break;
    }
  }
  if (in->mouseAsTouch()) return;
  // The pass that sees the button up only clears the mark; the mouse counts from the next pass on.
  if (foreignMouse_) {
    if (!in->mouseButton(0)) foreignMouse_ = false;
    return;
  }
  const Vec2 at = in->mousePosition();
  // Down is handled before up, so a press and release within one tick still make a whole click.
  if (in->mouseButtonDown(0)) pointerDown(kMousePointerId, at);
  else if (in->mouseDelta() != Vec2(0.0f) && pointerIsDown(kMousePointerId)) pointerMove(kMousePointerId, at);
  if (in->mouseButtonUp(0)) pointerUp(kMousePointerId, at);
}

void UiSystem::afterLateFrame(float) { gui().beginPass(screenSize()); }

// The pointer leads into presses_ and is good only until a press is added or erased.
UiSystem::Press* UiSystem::find(int id) {
  for (Press& p : presses_)
    if (p.id == id) return &p;
  return nullptr;
}

bool UiSystem::pointerIsDown(int id) const {
  return std::any_of(presses_.begin(), presses_.end(), [id](const Press& p) { return p.id == id; });
}

GameObject* UiSystem::hitTest(Vec2 p) const {
  // The last hit target in drawing order is on top; a modal overlay's turn forgets all that
  // was drawn before it, anywhere on the screen.
  GameObject* top = nullptr;
  forEachWidgetInDrawOrder(
      scene_,
      [&](GameObject& go, const Rect&, const Bounds& b, float) {
        if (b.contains(p) && isHitTarget(go)) top = &go;
      },
      [&](const Overlay& o) {
        if (o.modal) top = nullptr;
      });
  return top;
}

// Climbs from the hit to the nearest object with a running Selectable, so a press on a label
// inside a button reaches the button. Without one the hit itself is the target. Moves and releases
// use the same rule for `over`, which makes it comparable with the pressed object.
GameObject* UiSystem::eventTarget(Vec2 p) const {
  GameObject* hit = hitTest(p);
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (hasRunning<Selectable>(t->gameObject())) return &t->gameObject();
  return hit;
}

void UiSystem::deliverDown(GameObject& target, const PointerEvent& e) {
  for (Component* c : listeners(target))
    if (alive(c) && c->running()) c->onPointerDown(e);
}

void UiSystem::deliverUp(GameObject& target, const PointerEvent& e) {
  for (Component* c : listeners(target))
    if (alive(c)) c->onPointerUp(e);
}

void UiSystem::pointerDown(int id, Vec2 position) {
  if (find(id)) pointerCancel(id);  // a lost up: end the old press first
  GameObject* target = eventTarget(position);
  // Recorded even with no target: the pointer is then known, and sliding onto a button later does
  // not press it. It is also recorded before delivery, so handlers already find the pointer down.
  presses_.push_back(Press{id, target, position});
  if (!target) return;
  PointerEvent e;
  e.id = id;
  e.position = position;
  e.over = target;
  deliverDown(*target, e);
}

void UiSystem::pointerMove(int id, Vec2 position) {
  Press* p = find(id);
  if (!p) return;
  PointerEvent e;
  e.id = id;
  e.position = position;
  e.delta = position - p->position;
  // The stored position moves on so that the next delta counts from here. This and the copy of the
  // target come before the handlers, which may change presses_ and leave `p` dangling.
  p->position = position;
  GameObject* target = p->target;
  if (!alive(target)) return;
  e.over = eventTarget(position);
  // Drags go to Selectables only, while downs and ups go to all the running components of the
  // target.
  for (Selectable* s : target->components<Selectable>()) s->onDrag(e);
}

void UiSystem::pointerUp(int id, Vec2 position) {
  Press* p = find(id);
  if (!p) return;
  PointerEvent e;
  e.id = id;
  e.position = position;
  e.delta = position - p->position;
  GameObject* target = p->target;
  // Erased before delivery, so handlers see the pointer as up and may start new presses. The
  // target had to be copied first, as `p` is invalid from here on.
  presses_.erase(presses_.begin() + (p - presses_.data()));
  if (!alive(target)) return;
  e.over = eventTarget(position);
  deliverUp(*target, e);
}

void UiSystem::pointerCancel(int id) {
  Press* p = find(id);
  if (!p) return;
  PointerEvent e;
  e.id = id;
  // A cancel brings no position of its own, so the last one known is used; `over` is not filled
  // in.
  e.position = p->position;
  e.cancelled = true;
  GameObject* target = p->target;
  presses_.erase(presses_.begin() + (p - presses_.data()));
  if (alive(target)) deliverUp(*target, e);
}

namespace {

// The object at `path`, or null after saying why (an ambiguous path is an error: the script
// meant one object and cannot know which it got).
GameObject* reached(Scene& scene, std::string_view path, std::string_view asker, std::string_view what) {
  const PathLookup found = scene.lookup(path);
  // Success is silent; the text below is built only for a failed lookup.
  if (found) return &found.found->gameObject();
  const std::string text = std::string(asker.empty() ? "" : std::string(asker) + ": ") + "ui: no " + std::string(what) +
                           " at " + std::string(path) + " (" +
                           (found.ambiguous ? "the path is ambiguous: " : "no such object: ") + found.error + ")";
  if (found.ambiguous) scene.log().error(text);
  else scene.log().warn(text);
  return nullptr;
}

std::string prefix(std::string_view asker) { return asker.empty() ? std::string() : std::string(asker) + ": "; }

}  // namespace

bool UiSystem::click(std::string_view path, std::string_view asker) {
  GameObject* go = reached(scene_, path, asker, "button");
  if (!go) return false;
  Button* b = go->component<Button>();
  if (!b) {
    scene_.log().warn(prefix(asker) + "ui: no button at " + std::string(path) + " (the object has no Button)");
    return false;
  }
  // The button decides for itself. Of the reasons for a refusal, not being interactable is named
  // first, even if the button is switched off as well.
  if (!b->click()) {
    scene_.log().warn(prefix(asker) + "ui: the button at " + std::string(path) + " refused the click (" +
                      (!b->interactable() ? "not interactable" : "switched off or inactive") + ")");
    return false;
  }
  return true;
}

bool UiSystem::setSlider(std::string_view path, float value, std::string_view asker) {
  GameObject* go = reached(scene_, path, asker, "slider");
  if (!go) return false;
  Slider* s = go->component<Slider>();
  if (!s) {
    scene_.log().warn(prefix(asker) + "ui: no slider at " + std::string(path) + " (the object has no Slider)");
    return false;
  }
  // Slider::setValue does not ask this itself, so without the check a script could move a disabled
  // slider.
  if (!s->usable()) {
    scene_.log().warn(prefix(asker) + "ui: the slider at " + std::string(path) +
                      " is not usable (not interactable, switched off or inactive)");
    return false;
  }
  s->setValue(value);
  // True means the slider took the request, not that it holds this number: 5 on a 0..1 slider
  // leaves it at 1.
  return true;
}

// Falls back to the system's own Gui, so callers get a valid one even with no front end.
Gui& UiSystem::gui() {
  Gui* g = scene_.engine().service<Gui>();
  return g ? *g : ownGui_;
}

Vec2 UiSystem::screenSize() const { return ui::screenSize(scene_.engine()); }

void UiSystem::setNavigation(Navigation mode) {
  navigation_ = mode;
  if (mode == Navigation::Off) focused_ = nullptr;
}

// Lists what the focus can reach, in drawing order. `prompts` runs parallel to `out`, so both must
// grow and clear together. On an object with a Button and a Slider the button counts.
std::vector<UiSystem::Focusable> UiSystem::focusable() const {
  std::vector<Focusable> out;
  std::vector<bool> prompts;
  bool modalOpen = false;
  forEachWidgetInDrawOrder(
      scene_,
      [&](GameObject& go, const Rect&, const Bounds& b, float) {
        const Button* button = go.component<Button>();
        const Slider* slider = button ? nullptr : go.component<Slider>();
        const Selectable* item = button ? static_cast<const Selectable*>(button) : slider;
        if (!item || !item->running() || !item->interactable()) return;
        out.push_back({&go, Vec2((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f)});
        prompts.push_back(button && button->prompt);
      },
      [&](const Overlay& o) {
        if (!o.modal) return;
        out.clear();  // what a modal overlay covers cannot be reached
        prompts.clear();
        modalOpen = true;
      });
  // In play with no modal overlay open, only buttons marked as prompts remain, and sliders drop
  // out. Under a modal overlay the whole list stays.
  if (navigation_ == Navigation::Play && !modalOpen) {
    std::vector<Focusable> shown;
    for (std::size_t i = 0; i < out.size(); ++i)
      if (prompts[i]) shown.push_back(out[i]);
    out.swap(shown);
  }
  return out;
}

GameObject* UiSystem::focused() const {
  if (!focused_) return nullptr;
  // The stored pointer may be out of date, so it is only compared with the objects now listed and
  // not followed. A hidden, covered or disabled object therefore reads as no focus.
  for (const Focusable& f : focusable())
    if (f.object == focused_) return focused_;
  return nullptr;
}

void UiSystem::moveFocus(Vec2 direction) {
  const std::vector<Focusable> all = focusable();
  const auto at = std::find_if(all.begin(), all.end(), [&](const Focusable& f) { return f.object == focused_; });
  // With nothing valid focused, the press only picks the first object in reading order; its
  // direction is not used.
  if (at == all.end()) {
    const auto first = std::min_element(all.begin(), all.end(), readsBefore);
    focused_ = first == all.end() ? nullptr : first->object;
    return;
  }
  // The direction must not be zero, as normalizing it would give NaN; navigate() checks this
  // before calling.
  const Vec2 dir = glm::normalize(direction);
  const Focusable* best = nullptr;
  float bestScore = 0.0f;
  for (const Focusable& f : all) {
    const Vec2 d = f.centre - at->centre;
    const float along = glm::dot(d, dir);
    // Candidates must lie more than one pixel ahead, which leaves out those beside or behind.
    if (f.object == at->object || along <= 1.0f) continue;
    // Straight ahead beats far to the side.
    const float score = along + 2.0f * std::abs(d.x * dir.y - d.y * dir.x);
    // Lowest score wins. Going right, an object 100 ahead scores 100, while one 60 ahead and 30
    // aside scores 60 + 2 x 30 = 120 and loses. A tie keeps the one drawn first.
    if (!best || score < bestScore) {
      best = &f;
      bestScore = score;
    }
  }
  if (best) focused_ = best->object;
}

// A focused slider has nothing to press and gives false, as does a button that refuses the click.
bool UiSystem::pressFocused() {
  GameObject* go = focused();
  Button* button = go ? go->component<Button>() : nullptr;
  return button && button->click();
}

void UiSystem::navigate(const InputState& in) {
  using input::Key;
  using input::PadButton;
  const auto pressed = [&](Key k, PadButton b) { return in.keyDown(k) || in.pad().buttonDown(b); };
  // Up is positive y, as in screen bounds. Opposite keys held down in the same tick cancel out.
  Vec2 dir(0.0f);
  if (pressed(Key::Up, PadButton::DpadUp)) dir.y += 1.0f;
  if (pressed(Key::Down, PadButton::DpadDown)) dir.y -= 1.0f;
  if (pressed(Key::Left, PadButton::DpadLeft)) dir.x -= 1.0f;
  if (pressed(Key::Right, PadButton::DpadRight)) dir.x += 1.0f;
  // Along a focused slider the sideways presses move its value, not the focus.
  if (dir.x != 0.0f && stepFocusedSlider(dir.x)) dir.x = 0.0f;
  if (dir != Vec2(0.0f)) moveFocus(dir);
  // Comes after the move, so a direction and Enter in the same tick press the newly focused
  // button.
  if (pressed(Key::Enter, PadButton::A)) pressFocused();
}

// True means the sideways press is used up, even when the slider is already at its end, so the
// focus does not slip away. A vertical slider gives false and lets the focus move on.
bool UiSystem::stepFocusedSlider(float towards) {
  GameObject* go = focused();
  Slider* slider = go ? go->component<Slider>() : nullptr;
  if (!slider) return false;
  const SliderDirection d = slider->direction();
  if (d != SliderDirection::LeftToRight && d != SliderDirection::RightToLeft) return false;
  // A tenth of the way per press, or one whole number.
  const float step = slider->wholeNumbers() ? 1.0f : (slider->max() - slider->min()) * 0.1f;
  // Right raises a left-to-right slider and lowers a right-to-left one; left does the opposite.
  const float sign = (towards > 0.0f) == (d == SliderDirection::LeftToRight) ? 1.0f : -1.0f;
  slider->setValue(slider->value() + sign * step);
  return true;
}

void UiSystem::navigateInPlay(const InputState& in) {
  using input::Key;
  using input::PadButton;
  // Keys and buttons the game has given to an action do that action only.
  const auto key = [&](Key k) { return in.keyDown(k) && !in.bindings().actionOf(k); };
  const auto pad = [&](PadButton b) { return in.pad().buttonDown(b) && in.padActionOf(b).empty(); };
  // Unlike navigate(), this steps through a list instead of searching by direction, and it gives
  // an object the focus without waiting for a press.
  std::vector<Focusable> all = focusable();
  if (all.empty()) {
    focused_ = nullptr;
    return;
  }
  // In reading order, so that the next is the one below or to the right.
  std::stable_sort(all.begin(), all.end(), readsBefore);
  auto at = std::find_if(all.begin(), all.end(), [&](const Focusable& f) { return f.object == focused_; });
  // A lost focus restarts at the first object, and a step in the same pass counts from there: Tab
  // then lands on the second.
  if (at == all.end()) at = all.begin();
  const bool shift = in.key(Key::Shift);
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(all.size());
  std::ptrdiff_t i = at - all.begin();
  // Both ways wrap around: with three objects, down from index 2 gives 0, and up from 0 gives (0 +
  // 3 - 1) % 3 = 2. Adding n keeps the remainder from going negative.
  if (pad(PadButton::DpadDown) || (key(Key::Tab) && !shift)) i = (i + 1) % n;
  if (pad(PadButton::DpadUp) || (key(Key::Tab) && shift)) i = (i + n - 1) % n;
  // Stored before the press below, because pressFocused() reads it.
  focused_ = all[static_cast<std::size_t>(i)].object;
  if (key(Key::Enter) || pad(PadButton::A)) pressFocused();
}

}  // namespace eng::ui
