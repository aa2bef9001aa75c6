/*
 * Keeps the state of keys, mouse, touches, gamepad and four named axes for one tick at a time. A
 * tick runs in a fixed order: beginTick clears what lasted one tick, the setters take in events,
 * and endEvents works out the axes from the result. Setters also hand changes to the recorder as
 * script commands, unless quiet_ is above 0, which marks events derived from one already recorded.
 * A value held by setAxis stands in for the computed one until clearAxis.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace eng::input {

namespace {

// The position in this list is the index into raw_, smoothed_ and overrides_, so it must agree
// with the constants below.
constexpr std::array<std::string_view, 4> kAxisNames = {"Horizontal", "Vertical", "Mouse X", "Mouse Y"};
// The two keyboard axes come first because setAxis picks the ones to clamp with i <= kVertical.
constexpr int kHorizontal = 0, kVertical = 1, kMouseX = 2, kMouseY = 3;

// Sensitivity is the speed towards a pressed direction and gravity the speed back to 0, both per
// second: a sensitivity of 3 with dt 0.02 gives a step of 0.06. With snap on, a reversal restarts
// from 0, so 0.8 with target -1 does not have to travel back first.
float smoothTowards(float value, float target, const AxisSettings& s, float dt) {
  if (s.snap && target != 0.0f && value * target < 0.0f) value = 0.0f;
  return moveTowards(value, target, (target != 0.0f ? s.sensitivity : s.gravity) * dt);
}

}  // namespace

std::string_view toString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

// Call before the tick's events, since presses and releases noted earlier are wiped here. What is
// held down stays held.
void InputState::beginTick() {
  wentDown_.fill(false);
  wentUp_.fill(false);
  buttonsDown_.fill(false);
  buttonsUp_.fill(false);
  pad_.wentDown.fill(false);
  pad_.wentUp.fill(false);
  mouseDelta_ = Vec2(0.0f);
  // A finished touch stays listed through the tick it ended in, so that readers can see the end,
  // and goes at the start of the next.
  std::erase_if(touches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.delta = Vec2(0.0f);
  }
}

// Call after the tick's events; until then the computed axes still show the previous tick.
void InputState::endEvents(float dt) {
  // A negative dt would push the smoothing away from its target and turn the view backwards.
  dt = std::max(0.0f, dt);
  const AxisSettings& s = settings_;
  // Opposite keys held together cancel to 0.
  raw_[kHorizontal] = float(held(s.right, Key::Right)) - float(held(s.left, Key::Left));
  raw_[kVertical] = float(held(s.up, Key::Up)) - float(held(s.down, Key::Down));
  // The left stick adds to the keys, and the clamp keeps the sum in range: a key at 1 and a stick
  // at 0.5 give 1, not 1.5.
  raw_[kHorizontal] = std::clamp(raw_[kHorizontal] + pad_.left.x, -1.0f, 1.0f);
  raw_[kVertical] = std::clamp(raw_[kVertical] + pad_.left.y, -1.0f, 1.0f);
  const float flipY = s.invertMouseY ? -1.0f : 1.0f;
  // Mouse movement is already the distance for this tick, so it is not scaled by dt; the stick
  // below is a speed and is.
  raw_[kMouseX] = mouseDelta_.x * s.mouseSensitivity;
  raw_[kMouseY] = mouseDelta_.y * s.mouseSensitivity * flipY;
  // The right stick turns the view even while the mouse's axes are held still (outside
  // mouse-look the front end holds them at 0 so the cursor can reach buttons).
  const Vec2 stick = pad_.right * (kStickTurnSpeed * dt * s.mouseSensitivity);
  padLook_ = {stick.x, stick.y * flipY};
  raw_[kMouseX] += padLook_[0];
  raw_[kMouseY] += padLook_[1];
  for (int a : {kHorizontal, kVertical}) {
    const auto i = static_cast<std::size_t>(a);
    // Storing the held value as the smoothed one lets the axis ease away from it after clearAxis
    // instead of jumping.
    smoothed_[i] = overrides_[i] ? *overrides_[i] : smoothTowards(smoothed_[i], raw_[i], settings_, dt);
  }
  smoothed_[kMouseX] = raw_[kMouseX];
  smoothed_[kMouseY] = raw_[kMouseY];
}

// `stick` goes into the command's id, 0 for left and 1 for right, as the script format expects.
void InputState::reportPad(ScriptCommand::Kind kind, PadButton button, Vec2 at, int stick) {
  if (!recorder_ || quiet_ > 0) return;
  ScriptCommand c;
  c.kind = kind;
  c.padButton = button;
  c.from = at;
  c.id = stick;
  recorder_(c);
}

void InputState::setPadConnected(bool connected) {
  if (pad_.connected == connected) return;
  if (!connected) {
    // Whatever it held is let go, as if every button came up and the sticks went back.
    for (std::size_t i = 0; i < kPadButtonCount; ++i)
      if (pad_.held[i]) setPadButton(static_cast<PadButton>(i), false);
    // The releases go through the normal setters, so they are recorded ahead of the disconnect and
    // a replay sees them in the same order.
    setPadStick(PadStick::Left, Vec2(0.0f));
    setPadStick(PadStick::Right, Vec2(0.0f));
  }
  pad_.connected = connected;
  reportPad(connected ? ScriptCommand::Kind::PadConnect : ScriptCommand::Kind::PadDisconnect);
}

void InputState::setPadButton(PadButton button, bool down) {
  const auto i = static_cast<std::size_t>(button);
  // Repeating the current state is ignored, so it makes no second press and adds nothing to a
  // recording.
  if (i >= kPadButtonCount || pad_.held[i] == down) return;
  pad_.held[i] = down;
  (down ? pad_.wentDown : pad_.wentUp)[i] = true;
  reportPad(down ? ScriptCommand::Kind::PadDown : ScriptCommand::Kind::PadUp, button);
}

void InputState::setPadStick(PadStick stick, Vec2 value) {
  // NaN would pass through clamp unchanged, so values that are not finite become 0 first.
  const Vec2 held(std::isfinite(value.x) ? std::clamp(value.x, -1.0f, 1.0f) : 0.0f,
                  std::isfinite(value.y) ? std::clamp(value.y, -1.0f, 1.0f) : 0.0f);
  Vec2& slot = stick == PadStick::Left ? pad_.left : pad_.right;
  // A stick held still is recorded once, when it reaches its position, and not on every tick.
  if (slot == held) return;
  slot = held;
  reportPad(ScriptCommand::Kind::PadStick, PadButton::A, held, stick == PadStick::Left ? 0 : 1);
}

// An action can have several buttons and a button several actions; only an identical pair is
// refused.
void InputState::bindPad(std::string_view action, PadButton button) {
  for (const auto& [name, b] : padBindings_)
    if (name == action && b == button) return;
  padBindings_.emplace_back(std::string(action), button);
}

void InputState::unbindPad(std::string_view action) {
  std::erase_if(padBindings_, [&](const auto& binding) { return binding.first == action; });
}

// With several actions on the button, the one bound first is returned; with none, an empty string.
std::string InputState::padActionOf(PadButton button) const {
  for (const auto& [name, b] : padBindings_)
    if (b == button) return name;
  return {};
}

std::optional<PadButton> InputState::padButtonOf(std::string_view action) const {
  for (const auto& [name, b] : padBindings_)
    if (name == action) return b;
  return std::nullopt;
}

// The key or any one of the action's pad buttons is enough.
bool InputState::actionDown(std::string_view action, Key fallback) const {
  if (keyDown(actionKey(action, fallback))) return true;
  for (const auto& [name, b] : padBindings_)
    if (name == action && pad_.buttonDown(b)) return true;
  return false;
}

bool InputState::actionHeld(std::string_view action, Key fallback) const {
  if (key(actionKey(action, fallback))) return true;
  for (const auto& [name, b] : padBindings_)
    if (name == action && pad_.button(b)) return true;
  return false;
}

void InputState::report(ScriptCommand::Kind kind, int id, Vec2 at) {
  if (!recorder_ || quiet_ > 0) return;
  ScriptCommand c;
  c.kind = kind;
  c.id = id;
  c.from = at;
  recorder_(c);
}

// `axis` indexes the name table unchecked, so it must be a valid axis index.
void InputState::reportAxis(ScriptCommand::Kind kind, int axis, float value) {
  if (!recorder_ || quiet_ > 0) return;
  ScriptCommand c;
  c.kind = kind;
  c.name = std::string(kAxisNames[static_cast<std::size_t>(axis)]);
  c.value = value;
  recorder_(c);
}

void InputState::setKey(Key key, bool down) {
  const std::size_t i = index(key);
  // A key that is already down, as with keyboard auto-repeat, makes no new press and is not
  // recorded.
  if (i >= held_.size() || held_[i] == down) return;
  held_[i] = down;
  (down ? wentDown_ : wentUp_)[i] = true;
  if (recorder_ && quiet_ == 0) {
    ScriptCommand c;
    c.kind = down ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
    c.key = key;
    recorder_(c);
  }
}

void InputState::setMousePosition(Vec2 position) {
  // The first position is recorded even if it equals the initial value of mouse_, because a replay
  // needs it to know the pointer.
  if (!mouseKnown_ || position != mouse_) report(ScriptCommand::Kind::MouseAt, 0, position);
  // The first position has nothing to be measured from, so it adds no movement and the view does
  // not jump.
  if (mouseKnown_) mouseDelta_ += position - mouse_;
  mouse_ = position;
  mouseKnown_ = true;
  // Replaying the mouse command produces this touch again, so recording the touch as well would
  // apply it twice.
  ++quiet_;
  if (mouseAsTouch_ && buttons_[0]) touchMove(kMouseTouchId, position);
  --quiet_;
}

// Adds movement without changing the pointer's position.
void InputState::addMouseDelta(Vec2 delta) {
  if (delta != Vec2(0.0f)) report(ScriptCommand::Kind::MouseMove, 0, delta);
  mouseDelta_ += delta;
}

void InputState::setMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) return;
  const auto b = static_cast<std::size_t>(button);
  if (buttons_[b] == down) return;
  report(down ? ScriptCommand::Kind::MouseDown : ScriptCommand::Kind::MouseUp, button);
  buttons_[b] = down;
  (down ? buttonsDown_ : buttonsUp_)[b] = true;
  ++quiet_;
  if (mouseAsTouch_ && button == 0) {
    // The touch starts at the last known pointer position, so the position must be set before the
    // button.
    if (down) touchBegin(kMouseTouchId, mouse_);
    else touchEnd(kMouseTouchId, mouse_);
  }
  --quiet_;
}

// A button number out of range reads as not pressed.
bool InputState::mouseButton(int button) const {
  return button >= 0 && button < kMouseButtons && buttons_[static_cast<std::size_t>(button)];
}
bool InputState::mouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && buttonsDown_[static_cast<std::size_t>(button)];
}
bool InputState::mouseButtonUp(int button) const {
  return button >= 0 && button < kMouseButtons && buttonsUp_[static_cast<std::size_t>(button)];
}

// The pointer refers into touches_ and is invalid once an entry is added or removed.
Touch* InputState::findTouch(int id) {
  for (Touch& t : touches_)
    if (t.id == id) return &t;
  return nullptr;
}

void InputState::touchBegin(int id, Vec2 position) {
  report(ScriptCommand::Kind::TouchDown, id, position);
  Touch* t = findTouch(id);
  // A finger that is already down is treated as moved. The TouchDown is recorded by now, so the
  // move is kept quiet.
  if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Cancelled) {
    ++quiet_;
    touchMove(id, position);
    --quiet_;
    return;
  }
  // A finger that lifts and returns within one tick reuses its old entry, so an id appears in the
  // list once.
  if (!t) {
    touches_.push_back(Touch{});
    t = &touches_.back();
  }
  *t = Touch{id, position, Vec2(0.0f), TouchPhase::Began};
}

void InputState::touchMove(int id, Vec2 position) {
  Touch* t = findTouch(id);
  // An unknown finger starts a touch, and touchBegin does the recording. The two cannot call each
  // other endlessly, as touchBegin calls back only for a touch that exists.
  if (!t) return touchBegin(id, position);
  report(ScriptCommand::Kind::TouchMove, id, position);
  if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled || position == t->position) return;
  t->delta += position - t->position;
  t->position = position;
  // A new touch stays Began for its whole first tick even if it moves; the movement still adds to
  // delta.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::touchEnd(int id, Vec2 position) {
  report(ScriptCommand::Kind::TouchUp, id, position);
  Touch* t = findTouch(id);
  if (!t || t->phase == TouchPhase::Cancelled) return;
  // The last stretch up to where the finger lifted counts as movement too.
  t->delta += position - t->position;
  t->position = position;
  t->phase = TouchPhase::Ended;
}

void InputState::touchCancel(int id) {
  report(ScriptCommand::Kind::TouchCancel, id);
  // A touch that already ended this tick keeps that phase.
  if (Touch* t = findTouch(id); t && t->phase != TouchPhase::Ended) t->phase = TouchPhase::Cancelled;
}

// Gives null for an index out of range; the pointer holds until the list of touches changes.
const Touch* InputState::touch(int index) const {
  return index >= 0 && index < touchCount() ? &touches_[static_cast<std::size_t>(index)] : nullptr;
}

bool InputState::isAxisName(std::string_view name) {
  return std::find(kAxisNames.begin(), kAxisNames.end(), name) != kAxisNames.end();
}

int InputState::axisIndex(std::string_view name) const {
  for (std::size_t i = 0; i < kAxisNames.size(); ++i)
    if (kAxisNames[i] == name) return static_cast<int>(i);
  // insert reports true for a name not seen before, so each wrong name is warned about once and
  // not on every read.
  if (log_ && unknownAxes_.insert(std::string(name)).second)
    log_->warn("input: no axis named \"" + std::string(name) +
               "\" (known: Horizontal, Vertical, Mouse X, Mouse Y); it reads 0");
  return -1;
}

float InputState::axis(std::string_view name) const {
  const int i = axisIndex(name);
  if (i < 0) return 0.0f;
  const auto a = static_cast<std::size_t>(i);
  // A held value replaces the computed one, which had the right stick's turn in it, so that turn
  // is added back.
  return overrides_[a] ? *overrides_[a] + padLookOn(i) : smoothed_[a];
}

float InputState::axisRaw(std::string_view name) const {
  const int i = axisIndex(name);
  if (i < 0) return 0.0f;
  const auto a = static_cast<std::size_t>(i);
  return overrides_[a] ? *overrides_[a] + padLookOn(i) : raw_[a];
}

bool InputState::setAxis(std::string_view name, float value) {
  const int i = axisIndex(name);
  if (i < 0) return false;
  // The keyboard axes stay in -1..1; mouse movement has no such bound.
  const float held = i <= kVertical ? std::clamp(value, -1.0f, 1.0f) : value;
  auto& slot = overrides_[static_cast<std::size_t>(i)];
  // An empty slot differs from any value, so the first hold is recorded even at 0, while holding
  // the same value again is not.
  if (slot != held) reportAxis(ScriptCommand::Kind::Axis, i, held);
  slot = held;
  return true;
}

bool InputState::clearAxis(std::string_view name) {
  const int i = axisIndex(name);
  if (i < 0) return false;
  auto& slot = overrides_[static_cast<std::size_t>(i)];
  // Clearing an axis that was not held still returns true, but records nothing.
  if (slot) reportAxis(ScriptCommand::Kind::ClearAxis, i);
  slot.reset();
  return true;
}

}  // namespace eng::input
