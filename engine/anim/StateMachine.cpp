/*
 * Plays a shared Machine on one object: takes transitions, moves play time, mixes poses, writes
 * them to the bones and then fires clip events. Calls that change state go through prepare(),
 * which binds again when the machine field has changed. evaluate() splits a frame into steps that
 * end at exit times. current_ is the state playing or fading in, while source_ or the snapshot in
 * frozen_ is what it fades from. Const getters cannot bind, so they answer with initial values
 * until prepare() has run.
 */
#include "engine/anim/StateMachine.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/anim/Assets.h"

namespace eng::anim {

namespace {
// Transitions taken in one frame at most, so two states that keep sending each other back
// cannot hold up the frame.
constexpr int kMaxStepsPerFrame = 8;
const std::string kNoState;
}  // namespace

// Only the two level fields are copied. bound_ stays null, which makes prepare() run in full; a
// copied rig_ would point at the other object's bones.
StateMachine::StateMachine(const StateMachine& other)
    : Component(other), machine(other.machine), rootMotion(other.rootMotion) {}

void StateMachine::reflect(TypeBuilder<StateMachine>& t) {
  t.field("machine", &StateMachine::machine)
      .field("rootMotion", &StateMachine::rootMotion)
      .op("reset", &StateMachine::resetToDefault);
}

std::string StateMachine::who() const { return "StateMachine on " + gameObject().path(); }

// ---- binding ----

bool StateMachine::prepare() {
  const Machine* m = machine.machine.get();
  // Comparing pointers makes repeated calls cheap and notices a machine swapped at run time, which
  // puts every parameter back to its initial value.
  if (m == bound_) return m != nullptr;
  bound_ = m;
  if (!m) return false;
  values_.clear();
  for (const Parameter& p : m->parameters) values_.push_back(p.initial);
  const auto me = [this] { return who(); };
  rig_.bind(transform(), m->bones, m->boneChannels, scene().log(), me);
  events_.bind(gameObject(), m->eventNames, me);
  // sample() writes these buffers by bone index and never resizes them, so all three get the rig's
  // size here.
  pose_ = rig_.rest();
  scratch_ = pose_;
  frozen_ = pose_;
  pending_.clear();
  pending_.reserve(16);
  firing_.reserve(16);
  blending_ = false;
  // enter() reads values_ through speedOf(), so the values must be filled before this.
  enter(m->defaultState, current_);
  return true;
}

void StateMachine::onCreate() {
  if (!prepare()) return;
  poseNow();
  rig_.apply(pose_);
}

void StateMachine::resetToDefault() {
  if (!prepare()) return;
  for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = bound_->parameters[i].initial;
  blending_ = false;
  pending_.clear();
  enter(bound_->defaultState, current_);
  poseNow();
  rig_.apply(pose_);
}

// ---- parameters ----

int StateMachine::lookup(std::string_view name, ParamKind kind, bool anyKind) const {
  const Machine* m = machine.machine.get();
  if (!m) {
    warnOnce("", who() + ": no state machine is set (parameter \"" + std::string(name) + "\" ignored)");
    return -1;
  }
  const int i = m->parameter(name);
  if (i < 0) {
    warnOnce(name, who() + ": no parameter \"" + std::string(name) + "\" in \"" + machine.name + "\"");
    return -1;
  }
  const ParamKind actual = m->parameters[static_cast<std::size_t>(i)].kind;
  if (!anyKind && actual != kind) {
    warnOnce(name, who() + ": parameter \"" + std::string(name) + "\" is " + std::string(toString(actual)) + ", not " +
                       std::string(toString(kind)));
    return -1;
  }
  return i;
}

bool StateMachine::checkIndex(int index, ParamKind kind) {
  // Binding comes first: a value set before the first frame would otherwise be overwritten with
  // the initial one when prepare() ran later.
  if (!prepare()) return false;
  if (index >= 0 && static_cast<std::size_t>(index) < values_.size() &&
      bound_->parameters[static_cast<std::size_t>(index)].kind == kind)
    return true;
  const std::string number = std::to_string(index);
  std::string key = "#";
  key += number;
  warnOnce(key, who() + ": no " + std::string(toString(kind)) + " parameter at index " + number);
  return false;
}

int StateMachine::parameterIndex(std::string_view name) const {
  const Machine* m = machine.machine.get();
  return m ? m->parameter(name) : -1;
}

void StateMachine::setBool(int index, bool value) {
  if (checkIndex(index, ParamKind::Bool)) values_[static_cast<std::size_t>(index)].b = value;
}
void StateMachine::setInt(int index, int value) {
  if (checkIndex(index, ParamKind::Int)) values_[static_cast<std::size_t>(index)].i = value;
}
void StateMachine::setFloat(int index, float value) {
  if (checkIndex(index, ParamKind::Float)) values_[static_cast<std::size_t>(index)].f = value;
}
void StateMachine::setTrigger(int index) {
  if (checkIndex(index, ParamKind::Trigger)) values_[static_cast<std::size_t>(index)].b = true;
}

// lookup() reads the machine field and the index overload binds that same machine, so the index
// fits values_ even on a first call.
void StateMachine::setBool(std::string_view name, bool value) {
  if (const int i = lookup(name, ParamKind::Bool); i >= 0) setBool(i, value);
}
void StateMachine::setInt(std::string_view name, int value) {
  if (const int i = lookup(name, ParamKind::Int); i >= 0) setInt(i, value);
}
void StateMachine::setFloat(std::string_view name, float value) {
  if (const int i = lookup(name, ParamKind::Float); i >= 0) setFloat(i, value);
}
void StateMachine::setTrigger(std::string_view name) {
  if (const int i = lookup(name, ParamKind::Trigger); i >= 0) setTrigger(i);
}
void StateMachine::resetTrigger(std::string_view name) {
  const int i = lookup(name, ParamKind::Trigger);
  if (i >= 0 && checkIndex(i, ParamKind::Trigger)) values_[static_cast<std::size_t>(i)].b = false;
}

// Needs a set machine and an index within its parameters, which the callers check. values_ counts
// only while it belongs to the machine now in the field.
const ParamValue& StateMachine::valueOf(int index) const {
  const auto i = static_cast<std::size_t>(index);
  return bound_ && bound_ == machine.machine.get() ? values_[i] : machine.machine->parameters[i].initial;
}

bool StateMachine::getBool(int index) const {
  const Machine* m = machine.machine.get();
  const bool known = m && index >= 0 && static_cast<std::size_t>(index) < m->parameters.size();
  const ParamKind kind = known ? m->parameters[static_cast<std::size_t>(index)].kind : ParamKind::Float;
  if (kind != ParamKind::Bool && kind != ParamKind::Trigger) {
    const std::string number = std::to_string(index);
    warnOnce("#" + number, who() + ": no bool parameter at index " + number);
    return false;
  }
  return valueOf(index).b;
}

bool StateMachine::getBool(std::string_view name) const {
  const int i = lookup(name, ParamKind::Bool, true);
  if (i < 0) return false;
  const ParamKind kind = machine.machine->parameters[static_cast<std::size_t>(i)].kind;
  if (kind != ParamKind::Bool && kind != ParamKind::Trigger) {
    warnOnce(name,
             who() + ": parameter \"" + std::string(name) + "\" is " + std::string(toString(kind)) + ", not bool");
    return false;
  }
  return valueOf(i).b;
}

int StateMachine::getInt(std::string_view name) const {
  const int i = lookup(name, ParamKind::Int);
  return i < 0 ? 0 : valueOf(i).i;
}

float StateMachine::getFloat(std::string_view name) const {
  const int i = lookup(name, ParamKind::Float);
  return i < 0 ? 0.0f : valueOf(i).f;
}

// ---- state ----

const std::string& StateMachine::stateName() const {
  const Machine* m = machine.machine.get();
  if (!m) return kNoState;
  const int s = bound_ == m ? current_.state : m->defaultState;
  return s < 0 ? kNoState : m->states[static_cast<std::size_t>(s)].name;
}

float StateMachine::normalizedTime() const {
  if (!bound_ || bound_ != machine.machine.get() || current_.state < 0) return 0.0f;
  return static_cast<float>(current_.time / bound_->states[static_cast<std::size_t>(current_.state)].length());
}

float StateMachine::speedOf(const Playback& pb) const {
  const State& s = bound_->states[static_cast<std::size_t>(pb.state)];
  return s.speedParam < 0 ? s.speed : s.speed * values_[static_cast<std::size_t>(s.speedParam)].f;
}

// The state is stored first because speedOf() reads it from pb. Backward play starts at the end: a
// 2 s clip at speed -1 begins at time 2.
void StateMachine::enter(int state, Playback& pb) const {
  pb.state = state;
  pb.time = speedOf(pb) < 0.0f ? bound_->states[static_cast<std::size_t>(state)].length() : 0.0;
  pb.fresh = true;
}

bool StateMachine::conditionsHold(const Transition& t) const {
  for (const Condition& c : t.conditions) {
    const auto p = static_cast<std::size_t>(c.param);
    if (!c.holds(bound_->parameters[p], values_[p])) return false;
  }
  return true;
}

// An exit time of 0.75 in a 2 s state gives 1.5 s. due() and untilExit() share this result, so a
// time snapped to it passes due()'s comparison exactly.
double StateMachine::exitPoint(const Transition& t) const {
  return static_cast<double>(t.exitTime) * bound_->states[static_cast<std::size_t>(current_.state)].length();
}

// The first match in outgoing order wins. Play time is unwrapped, so in forward play an exit point
// once passed stays met on later loops.
const Transition* StateMachine::due() const {
  for (int i : bound_->outgoing[static_cast<std::size_t>(current_.state)]) {
    const Transition& t = bound_->transitions[static_cast<std::size_t>(i)];
    if ((t.exitTime < 0.0f || current_.time >= exitPoint(t)) && conditionsHold(t)) return &t;
  }
  return nullptr;
}

// How long the current state can play, up to `limit`, before an exit time of a transition
// whose conditions hold is reached; `snap` tells that the step ends exactly there.
double StateMachine::untilExit(double limit, double& exitAt, bool& snap) const {
  snap = false;
  const float speed = speedOf(current_);
  // Time that stands still or runs backwards cannot climb to a later exit point.
  if (speed <= 0.0f) return limit;
  double best = limit;
  for (int i : bound_->outgoing[static_cast<std::size_t>(current_.state)]) {
    const Transition& t = bound_->transitions[static_cast<std::size_t>(i)];
    if (t.exitTime < 0.0f) continue;
    const double point = exitPoint(t);
    if (current_.time >= point || !conditionsHold(t)) continue;
    const double need = (point - current_.time) / speed;
    // With `<=`, a point exactly at the limit still snaps; otherwise rounding could leave the time
    // a hair short and put the transition off to the next frame.
    if (need <= best) {
      best = need;
      exitAt = point;
      snap = true;
    }
  }
  return best;
}

void StateMachine::begin(const Transition& t) {
  // Clearing triggers at once keeps one setTrigger() from carrying the machine through several
  // transitions in the same frame.
  for (const Condition& c : t.conditions)
    if (c.op == CondOp::TriggerSet) values_[static_cast<std::size_t>(c.param)].b = false;
  if (t.blend > 0.0f) {
    // There is room for one source only, so an interrupted blend is flattened into a snapshot.
    // That must happen before blendTime_ restarts and enter() replaces current_.
    if (blending_) {
      poseNow();
      frozen_ = pose_;
      sourceFrozen_ = true;
    } else {
      source_ = current_;
      sourceFrozen_ = false;
    }
    blending_ = true;
    blendTime_ = 0.0f;
    blendLength_ = t.blend;
  } else {
    blending_ = false;
  }
  enter(t.to, current_);
}

// begin() starts a blend only with a positive length, so the division holds. 0.1 s into a 0.4 s
// blend gives 0.25.
float StateMachine::blendWeight() const { return blending_ ? std::clamp(blendTime_ / blendLength_, 0.0f, 1.0f) : 1.0f; }

void StateMachine::advance(Playback& pb, double h, const double* snapTo, float weight, Vec3& travel) {
  const State& s = bound_->states[static_cast<std::size_t>(pb.state)];
  const double from = pb.time;
  const double to = snapTo ? *snapTo : from + static_cast<double>(speedOf(pb)) * h;
  if (s.clip) {
    // `fresh` covers events exactly at the starting time. It is cleared after one step, so an
    // event on the boundary between two steps is not counted twice.
    s.clip->forEachEventPassed(from, to, pb.fresh,
                               [&](int e) { pending_.push_back(s.eventName[static_cast<std::size_t>(e)]); });
    // The weights of two playing states add up to 1: at 0.25, source travel 0.4 and target travel
    // 0.2 give 0.3 + 0.05 = 0.35.
    if (rootMotion && s.rootTrack >= 0) travel += weight * s.clip->travel(s.rootTrack, from, to);
  }
  pb.time = to;
  pb.fresh = false;
}

void StateMachine::evaluate(float dt) {
  if (!prepare()) return;
  double remaining = std::max(0.0f, dt);
  Vec3 travel{0.0f};
  // With 0.25 s to play at speed 1 and an exit point 0.1 s ahead, the first step takes 0.1 s; the
  // next begins the transition and plays the other 0.15 s in the new state. Time left at the step
  // limit is dropped.
  for (int step = 0; step < kMaxStepsPerFrame; ++step) {
    if (const Transition* t = due()) begin(*t);
    double exitAt = 0.0;
    bool snap = false;
    const double h = untilExit(remaining, exitAt, snap);
    const float w = blendWeight();
    // The fading state plays the same h without snapping, as its exit times no longer count. A
    // frozen source adds neither events nor travel.
    if (blending_ && !sourceFrozen_) advance(source_, h, nullptr, 1.0f - w, travel);
    advance(current_, h, snap ? &exitAt : nullptr, w, travel);
    if (blending_) {
      blendTime_ += static_cast<float>(h);
      if (blendTime_ >= blendLength_) blending_ = false;
    }
    remaining -= h;
    // A transition that comes due just as the time runs out gets one more step of length 0, if the
    // limit allows, so it begins in this frame.
    if (remaining <= 0.0 && !due()) break;
  }
  poseNow();
  rig_.apply(pose_);
  // Vertical travel is ignored because sample() leaves the track's y in the bone.
  if (rootMotion && (travel.x != 0.0f || travel.z != 0.0f)) {
    Transform& tr = transform();
    tr.setPosition(tr.transformPoint(Vec3{travel.x, 0.0f, travel.z}));
  }
  // Handlers may set parameters, reset or switch this machine off: they run on a list of
  // their own.
  std::swap(pending_, firing_);
  for (int e : firing_) events_.fire(e);
  firing_.clear();
}

void StateMachine::onFrame(float dt) { evaluate(dt); }

// ---- poses ----

void StateMachine::sample(const Playback& pb, std::vector<BonePose>& out) const {
  // Only the channels the machine owns reach the bones. Where this clip has no keys for one of
  // them the bone takes its rest pose; the clip's keys overwrite every other owned channel.
  const std::vector<BonePose>& rest = rig_.rest();
  const State& s = bound_->states[static_cast<std::size_t>(pb.state)];
  // Rest poses go in before the tracks, since a listed bone may have keys for its other channels.
  for (int b : s.restBones) out[static_cast<std::size_t>(b)] = rest[static_cast<std::size_t>(b)];
  if (!s.clip) return;
  const Clip& clip = *s.clip;
  const float t = clip.localTime(pb.time);
  for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
    const auto b = static_cast<std::size_t>(s.trackBone[i]);
    clip.tracks[i].sample(t, out[b]);
  }
  if (rootMotion && s.rootTrack >= 0) {
    const Track& root = clip.tracks[static_cast<std::size_t>(s.rootTrack)];
    // The track's x and z already went into the object's travel; kept here, they would count
    // twice.
    if (!root.position.empty()) {
      const Vec3 start = root.position.sample(0.0f);
      BonePose& p = out[static_cast<std::size_t>(bound_->rootBone)];
      p.position.x = start.x;
      p.position.z = start.z;
    }
  }
}

void StateMachine::poseNow() {
  sample(current_, pose_);
  if (!blending_) return;
  const std::vector<BonePose>* from = &frozen_;
  if (!sourceFrozen_) {
    sample(source_, scratch_);
    from = &scratch_;
  }
  // Mixed in place: pose_ goes in as the state being faded in and comes out as the result.
  blend(*from, pose_, blendWeight(), pose_);
}

}  // namespace eng::anim

namespace eng {

bool FieldCodec<anim::MachineRef>::load(anim::MachineRef& v, const Json& j, LoadContext& ctx) {
  // Cleared first, so a null or a failed load leaves no earlier machine behind.
  v = anim::MachineRef{};
  if (j.is_null()) return true;
  if (!j.is_string()) return ctx.fail("the name of a state machine in the level's assets");
  v.name = j.get<std::string>();
  v.machine = anim::loadMachine(v.name, ctx);
  if (!v.machine) return false;
  Scene* scene = &ctx.scene();
  // The codec is handed the field, not its component, so the field's address serves as the key for
  // finding the owner. The lambda keeps this pointer and the scene's, so both must still be valid
  // when it is called.
  const anim::MachineRef* slot = &v;
  auto owners = anim::OwnerIndex<anim::StateMachine>::of(
      ctx, "StateMachine", [](const anim::StateMachine& c, const auto& add) { add(&c.machine); });
  anim::checkEventsOnLoad(ctx, v.machine->eventNames, v.machine->eventOrigins,
                          [scene, slot, owners] { return owners->find(*scene, slot); });
  return true;
}

}  // namespace eng
