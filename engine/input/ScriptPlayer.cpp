/*
 * Turns script commands into input state calls, tick by tick. Each apply first ends or advances
 * what earlier ones started, then runs the commands now due, which may leave a key, tap or swipe
 * for later applies to finish.
 */
#include "engine/input/ScriptPlayer.h"

#include "engine/Log.h"
#include "engine/input/InputState.h"

namespace eng::input {

namespace {
// Ticks add up float step times, which fall a little short of round times.
constexpr double kEpsilon = 1e-4;
}  // namespace

// Releases come before new commands, so a key pressed again on the next tick goes up and then down
// instead of staying held.
void ScriptPlayer::apply(double now, long step, InputState& input) {
  // What the previous apply started and this one ends.
  for (Key k : releaseKeys_) input.setKey(k, false);
  releaseKeys_.clear();
  if (liftTap_) {
    for (const Touch& touch : input.touches())
      if (touch.id == kScriptTapId) input.touchEnd(kScriptTapId, touch.position);
    liftTap_ = false;
  }
  for (auto it = swipes_.begin(); it != swipes_.end();) {
    const double elapsed = now - it->time;
    // A 0.5 s swipe begun at 1.0 is halfway at 1.25 and ends from about 1.4999. One of zero length
    // ends here, before the division below.
    if (elapsed + kEpsilon >= it->seconds) {
      input.touchEnd(it->id, it->to);
      it = swipes_.erase(it);
    } else {
      input.touchMove(it->id, glm::mix(it->from, it->to, static_cast<float>(elapsed / it->seconds)));
      ++it;
    }
  }
  // A step stamp takes precedence over the time. Playing stops at the first command not yet due,
  // so a later one with an earlier stamp waits behind it.
  auto due = [&](const ScriptCommand& c) { return c.step >= 0 ? c.step <= step : c.time <= now + kEpsilon; };
  while (next_ < script_.commands.size() && due(script_.commands[next_])) run(script_.commands[next_++], now, input);
}

void ScriptPlayer::playPad(const ScriptCommand& c, InputState& input) {
  using Kind = ScriptCommand::Kind;
  switch (c.kind) {
    case Kind::PadConnect: input.setPadConnected(true); break;
    case Kind::PadDisconnect: input.setPadConnected(false); break;
    case Kind::PadDown: input.setPadButton(c.padButton, true); break;
    case Kind::PadUp: input.setPadButton(c.padButton, false); break;
    // Id 0 is the left stick, any other the right.
    case Kind::PadStick: input.setPadStick(c.id == 0 ? PadStick::Left : PadStick::Right, c.from); break;
    default: break;
  }
}

void ScriptPlayer::run(const ScriptCommand& c, double now, InputState& input) {
  using Kind = ScriptCommand::Kind;
  switch (c.kind) {
    case Kind::Axis: input.setAxis(c.name, c.value); break;
    case Kind::ClearAxis: input.clearAxis(c.name); break;
    case Kind::KeyPress:
      input.setKey(c.key, true);
      releaseKeys_.push_back(c.key);
      break;
    case Kind::KeyDown: input.setKey(c.key, true); break;
    case Kind::KeyUp: input.setKey(c.key, false); break;
    case Kind::TouchDown: input.touchBegin(c.id, c.from); break;
    case Kind::TouchMove: input.touchMove(c.id, c.from); break;
    case Kind::TouchUp: input.touchEnd(c.id, c.from); break;
    case Kind::TouchCancel: input.touchCancel(c.id); break;
    case Kind::Swipe:
      input.touchBegin(c.id, c.from);
      // A swipe stamped by time keeps its script time: due at 1.0 but begun at 1.02, it is 0.04 s
      // along at 1.04.
      swipes_.push_back(c);
      // A swipe stamped by step times its move from the moment it began.
      if (c.step >= 0) swipes_.back().time = now;
      break;
    case Kind::Tap:
      input.touchBegin(kScriptTapId, c.from);
      // One flag is enough because taps share one touch id.
      liftTap_ = true;
      break;
    case Kind::MouseAt: input.setMousePosition(c.from); break;
    case Kind::MouseMove: input.addMouseDelta(c.from); break;
    case Kind::MouseDown: input.setMouseButton(c.id, true); break;
    case Kind::MouseUp: input.setMouseButton(c.id, false); break;
    case Kind::PadConnect:
    case Kind::PadDisconnect:
    case Kind::PadDown:
    case Kind::PadUp:
    case Kind::PadStick:
      if (pad_) pad_(c);
      else playPad(c, input);
      break;
    case Kind::Click:
    case Kind::Slider:
    case Kind::Screen:
    case Kind::Device:
    case Kind::AdvertClose:
      // With neither handler nor log the command is dropped silently; either way the script moves
      // on.
      if (ui_) ui_(c);
      else if (log_)
        log_->warn(where(c) + ": no user interface to send '" +
                   (c.kind == Kind::Click || c.kind == Kind::Slider ? c.name : formatCommand(c)) + "' to; skipped");
      break;
  }
}

// Keys or touches held by explicit down commands do not count, and add() can make this false
// again.
bool ScriptPlayer::finished() const {
  return next_ >= script_.commands.size() && releaseKeys_.empty() && !liftTap_ && swipes_.empty();
}

}  // namespace eng::input
