#pragma once
// The input of one tick: keys, mouse, touches and the named axes. The front end (or an input
// script in headless runs) fills it, the game and the user interface read it. It is an engine
// service: engine.setService<eng::input::InputState>(&state).
//
// Each tick, in this order:
//   state.beginTick();         // forgets last tick's edges, ages the touches
//   ... the tick's events ...  // setKey, setMousePosition, touchBegin, ...
//   state.endEvents(dt);       // computes the axes from what is held now
//   engine.tick(dt);
//
// Axes:
//   "Horizontal"  keyboard AxisSettings::left/right (A/D) and Left/Right, -1..1
//   "Vertical"    keyboard AxisSettings::down/up (S/W) and Down/Up, -1..1
//   "Mouse X"     mouse movement this tick, x, times AxisSettings::mouseSensitivity
//   "Mouse Y"     mouse movement this tick, y (up is positive; down with invertMouseY), likewise
// axis() of a keyboard axis is smoothed: it moves towards the held direction at
// `sensitivity` units per second, back to 0 at `gravity` units per second once released,
// and jumps through 0 at once when the direction reverses (`snap`). axisRaw() is the held
// direction itself (-1, 0 or 1). The mouse axes are the same raw and smoothed. setAxis()
// holds an axis at a value (both forms) until clearAxis(), for scripts and tests.
//
// A gamepad adds to them: its left stick to "Horizontal" and "Vertical" (the sum held in
// -1..1), its right stick to "Mouse X" and "Mouse Y" as a mouse moving kStickTurnSpeed pixels a
// second at full tilt. Its buttons work the game's actions through their pad bindings, beside
// the keys.
#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/input/KeyBindings.h"
#include "engine/input/Pad.h"
#include "engine/input/Touch.h"

namespace eng {
class Log;
}

namespace eng::input {

struct AxisSettings {
  float sensitivity = 3.0f;
  float gravity = 3.0f;
  bool snap = true;
  float mouseSensitivity = 0.1f;  // axis units per pixel
  bool invertMouseY = false;
  // The walking keys; the arrow keys walk too, whatever these are.
  Key left = Key::A, right = Key::D, down = Key::S, up = Key::W;
};

inline constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

class InputState {
 public:
  InputState() = default;

  // Unknown axis names are reported here (once per name); none: not reported.
  void setLog(Log* log) { log_ = log; }
  AxisSettings& axisSettings() { return settings_; }
  // Told of every change the tick's events make (keys, mouse, touches, held axes) as the
  // script command that makes it, so a front end can record what reached the game. The
  // touches the mouse stands in for (mouse-as-touch) are not told: the mouse's own are.
  using Recorder = std::function<void(const ScriptCommand&)>;
  void setRecorder(Recorder recorder) { recorder_ = std::move(recorder); }

  void beginTick();
  void endEvents(float dt);

  // Keyboard.
  void setKey(Key key, bool down);
  bool key(Key key) const { return held_[index(key)]; }
  // Went down / up during this tick.
  bool keyDown(Key key) const { return wentDown_[index(key)]; }
  bool keyUp(Key key) const { return wentUp_[index(key)]; }

  // The game's keyboard actions (see KeyBindings.h). An action nobody has bound reads its
  // `fallback` key, so a bare engine plays with the default keys.
  KeyBindings& bindings() { return bindings_; }
  const KeyBindings& bindings() const { return bindings_; }
  bool actionDown(std::string_view action, Key fallback) const;
  bool actionHeld(std::string_view action, Key fallback) const;
  Key actionKey(std::string_view action, Key fallback) const { return bindings_.keyOf(action).value_or(fallback); }

  // The gamepad: one at a time, the last plugged in. Unplugged, it holds nothing.
  static constexpr float kStickTurnSpeed = 900.0f;
  const PadState& pad() const { return pad_; }
  void setPadConnected(bool connected);
  void setPadButton(PadButton button, bool down);
  // -1..1 on each axis, y up; values beyond are held at the edge.
  void setPadStick(PadStick stick, Vec2 value);
  // A pad button that works an action, beside its key (an action may have several); none
  // unless bound. padButtonOf gives the first bound.
  void bindPad(std::string_view action, PadButton button);
  // The action's pad buttons are let go (bindPad gives it new ones).
  void unbindPad(std::string_view action);
  // The action a pad button works, or "" when none.
  std::string padActionOf(PadButton button) const;
  std::optional<PadButton> padButtonOf(std::string_view action) const;

  // Mouse. Buttons outside 0..2 are ignored and read as up.
  void setMousePosition(Vec2 position);
  void addMouseDelta(Vec2 delta);  // relative movement (pointer locked)
  void setMouseButton(int button, bool down);
  Vec2 mousePosition() const { return mouse_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  bool mouseButton(int button) const;
  bool mouseButtonDown(int button) const;
  bool mouseButtonUp(int button) const;
  // When on, the left mouse button and drags with it are reported as the touch
  // kMouseTouchId (phone mode on a desktop), and not as pointer input of their own.
  void setMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  bool mouseAsTouch() const { return mouseAsTouch_; }

  // Touches, in the order their fingers went down. A move of an unknown id begins it; an
  // end of an unknown id is ignored.
  void touchBegin(int id, Vec2 position);
  void touchMove(int id, Vec2 position);
  void touchEnd(int id, Vec2 position);
  void touchCancel(int id);
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // By index in touches(); null when out of range.
  const Touch* touch(int index) const;

  // Axes by name; an unknown name reads 0 (and is reported once).
  float axis(std::string_view name) const;
  float axisRaw(std::string_view name) const;
  // False for an unknown name.
  bool setAxis(std::string_view name, float value);
  bool clearAxis(std::string_view name);

  static bool isAxisName(std::string_view name);

 private:
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
  int axisIndex(std::string_view name) const;
  Touch* findTouch(int id);
  bool held(Key a, Key b) const { return key(a) || key(b); }
  void report(ScriptCommand::Kind kind, int id = 0, Vec2 at = Vec2(0.0f));
  void reportAxis(ScriptCommand::Kind kind, int axis, float value = 0.0f);
  void reportPad(ScriptCommand::Kind kind, PadButton button = PadButton::A, Vec2 at = Vec2(0.0f), int stick = 0);

  Log* log_ = nullptr;
  AxisSettings settings_;
  KeyBindings bindings_;
  std::array<bool, kKeyCount> held_{}, wentDown_{}, wentUp_{};
  Vec2 mouse_{0.0f};
  Vec2 mouseDelta_{0.0f};
  bool mouseKnown_ = false;
  std::array<bool, kMouseButtons> buttons_{}, buttonsDown_{}, buttonsUp_{};
  bool mouseAsTouch_ = false;
  std::vector<Touch> touches_;
  std::array<float, 4> smoothed_{}, raw_{};
  std::array<std::optional<float>, 4> overrides_{};
  mutable std::set<std::string, std::less<>> unknownAxes_;
  Recorder recorder_;
  PadState pad_;
  std::array<float, 2> padLook_{};  // this tick's turn from the right stick, Mouse X and Y
  float padLookOn(int axis) const { return axis >= 2 ? padLook_[static_cast<std::size_t>(axis - 2)] : 0.0f; }
  std::vector<std::pair<std::string, PadButton>> padBindings_;
  int quiet_ = 0;  // inside a call that another call made: not reported again
};

}  // namespace eng::input
