/*
 * Plays one clip at a time by writing track samples to child transforms and firing the clip's
 * events. prepare() turns the clip fields into slots with their own time and speed; the public
 * methods that change playback call it first, since they work on slot indices. Each frame
 * advance() moves the current slot, writes its pose, carries leftover time into queued clips, and
 * only then fires the collected events. The codec at the end resolves clip names during loading
 * and registers a check of their events.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/anim/Assets.h"

namespace eng::anim {

namespace {
// Queued clips started in one frame at most (clips can be very short).
constexpr int kMaxClipsPerFrame = 8;
const std::string kNone;
}  // namespace

// Copies the clip fields alone. The bound targets point at the other object's transforms, so the
// copy starts unbound and prepare() builds its own.
ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Component(other), clip(other.clip), clips(other.clips), playOnStart(other.playOnStart) {}

void ClipPlayer::reflect(TypeBuilder<ClipPlayer>& t) {
  t.field("clip", &ClipPlayer::clip)
      .field("clips", &ClipPlayer::clips)
      .field("playOnStart", &ClipPlayer::playOnStart)
      .op("play", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::play))
      .op("stop", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::stop))
      .op("rewind", static_cast<void (ClipPlayer::*)()>(&ClipPlayer::rewind));
}

std::string ClipPlayer::who() const { return "ClipPlayer on " + gameObject().path(); }

// Builds the clip slots again when the clip fields changed since the last time.
bool ClipPlayer::prepare() {
  // The slots stand while the default clip's pointer and the number of extra clips are unchanged.
  // Past this line the times, speeds, queue and current clip are all discarded.
  if (bound_ && boundDefault_ == clip.clip.get() && boundCount_ == clips.size()) return !slots_.empty();
  bound_ = true;
  boundDefault_ = clip.clip.get();
  boundCount_ = clips.size();
  slots_.clear();
  targets_.clear();
  eventNames_.clear();
  eventOrigins_.clear();
  queue_.clear();
  current_ = -1;
  auto add = [&](const ClipRef& ref) {
    if (!ref.clip) return;
    // The first clip of a name wins, and the default is added before the list, so a repeat in
    // `clips` gets no second slot.
    for (const Slot& s : slots_)
      if (s.name == ref.name) return;
    Slot s;
    s.name = ref.name;
    s.clip = ref.clip;
    s.firstTarget = targets_.size();
    for (const Track& t : ref.clip->tracks) {
      Transform* target = t.path.empty() ? &transform() : transform().find(t.path);
      if (!target)
        scene().log().warn(who() + ": no child \"" + t.path + "\" for clip \"" + ref.name + "\"; its keys are skipped");
      // A missing child is stored as null rather than left out, because apply() finds track i at
      // firstTarget + i. With slots of 2 and 3 tracks, the second starts at entry 2 and its last
      // track is entry 4.
      targets_.push_back(target);
    }
    // eventName maps each event of this clip to its index in the name list shared by all slots,
    // which is the number events_.fire() takes.
    collectEvents(*ref.clip, eventNames_, eventOrigins_, &s.eventName);
    slots_.push_back(std::move(s));
  };
  add(clip);
  for (const ClipRef& ref : clips) add(ref);
  events_.bind(gameObject(), eventNames_, [this] { return who(); });
  pending_.reserve(16);
  firing_.reserve(16);
  return !slots_.empty();
}

int ClipPlayer::find(std::string_view name) const {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].name == name) return static_cast<int>(i);
  std::string known;
  for (const Slot& s : slots_) known += (known.empty() ? "" : ", ") + s.name;
  scene().log().warn(who() + ": no clip \"" + std::string(name) + "\" (it has: " + (known.empty() ? "none" : known) +
                     ")");
  return -1;
}

void ClipPlayer::start(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.time = s.speed < 0.0f ? s.clip->length : 0.0;
  s.fresh = true;
  current_ = slot;
}

void ClipPlayer::play() {
  if (!prepare()) {
    scene().log().warn(who() + ": no clip to play");
    return;
  }
  play(slots_.front().name);
}

void ClipPlayer::play(std::string_view name) {
  prepare();
  const int i = find(name);
  // Returning for the clip already playing also leaves the queue untouched. For another clip the
  // stored time is kept, so one interrupted at 0.4 s resumes there.
  if (i < 0 || i == current_) return;
  queue_.clear();
  current_ = i;
  slots_[static_cast<std::size_t>(i)].fresh = true;
}

void ClipPlayer::queue(std::string_view name) {
  prepare();
  const int i = find(name);
  if (i < 0) return;
  if (current_ < 0) start(i);
  else queue_.push_back(i);
}

void ClipPlayer::stop() {
  prepare();
  current_ = -1;
  queue_.clear();
  for (Slot& s : slots_) {
    s.time = 0.0;
    s.fresh = true;
  }
}

void ClipPlayer::stop(std::string_view name) {
  prepare();
  const int i = find(name);
  if (i < 0) return;
  slots_[static_cast<std::size_t>(i)].time = 0.0;
  slots_[static_cast<std::size_t>(i)].fresh = true;
  if (i == current_) {
    current_ = -1;
    queue_.clear();
  }
}

void ClipPlayer::rewind() {
  prepare();
  for (Slot& s : slots_) {
    s.time = 0.0;
    s.fresh = true;
  }
}

void ClipPlayer::rewind(std::string_view name) {
  prepare();
  if (const int i = find(name); i >= 0) {
    slots_[static_cast<std::size_t>(i)].time = 0.0;
    slots_[static_cast<std::size_t>(i)].fresh = true;
  }
}

bool ClipPlayer::isPlaying(std::string_view name) const {
  return current_ >= 0 && slots_[static_cast<std::size_t>(current_)].name == name;
}

const std::string& ClipPlayer::playing() const {
  return current_ >= 0 ? slots_[static_cast<std::size_t>(current_)].name : kNone;
}

// Before the player first runs, the getters answer from the clip fields: every clip at time 0
// and speed 1.
float ClipPlayer::time(std::string_view name) const {
  // A const getter can't build slots, so until the first prepare() it searches the fields, here
  // only for the warning on an unknown name.
  if (!bound_) {
    refNamed(name);
    return 0.0f;
  }
  const int i = find(name);
  return i < 0 ? 0.0f : slots_[static_cast<std::size_t>(i)].clip->localTime(slots_[static_cast<std::size_t>(i)].time);
}

void ClipPlayer::setTime(std::string_view name, float seconds) {
  prepare();
  if (const int i = find(name); i >= 0) {
    slots_[static_cast<std::size_t>(i)].time = seconds;
    slots_[static_cast<std::size_t>(i)].fresh = true;
  }
}

float ClipPlayer::speed(std::string_view name) const {
  if (!bound_) return refNamed(name) ? 1.0f : 0.0f;
  const int i = find(name);
  return i < 0 ? 0.0f : slots_[static_cast<std::size_t>(i)].speed;
}

void ClipPlayer::setSpeed(std::string_view name, float speed) {
  prepare();
  if (const int i = find(name); i >= 0) slots_[static_cast<std::size_t>(i)].speed = speed;
}

float ClipPlayer::length(std::string_view name) const {
  if (!bound_) {
    const ClipRef* r = refNamed(name);
    return r ? r->clip->length : 0.0f;
  }
  const int i = find(name);
  return i < 0 ? 0.0f : slots_[static_cast<std::size_t>(i)].clip->length;
}

const ClipRef* ClipPlayer::refNamed(std::string_view name) const {
  if (clip.clip && clip.name == name) return &clip;
  for (const ClipRef& r : clips)
    if (r.clip && r.name == name) return &r;
  scene().log().warn(who() + ": no clip \"" + std::string(name) + "\"");
  return nullptr;
}

void ClipPlayer::onCreate() {
  prepare();
  if (playOnStart) play();
}

void ClipPlayer::onFrame(float dt) { advance(dt); }

void ClipPlayer::advance(float dt) {
  if (!prepare() || current_ < 0) return;
  // A negative frame time counts as zero; playing backwards comes from the slot's speed alone.
  double remaining = std::max(0.0f, dt);
  for (int n = 0; n < kMaxClipsPerFrame && current_ >= 0; ++n) {
    Slot& s = slots_[static_cast<std::size_t>(current_)];
    const Clip& c = *s.clip;
    const double from = s.time;
    double to = from + static_cast<double>(s.speed) * remaining;
    double used = remaining;
    bool ended = false;
    if (!c.loop && s.speed != 0.0f) {
      const double end = s.speed > 0.0f ? c.length : 0.0;
      if ((s.speed > 0.0f && to >= end) || (s.speed < 0.0f && to <= end)) {
        to = end;
        // Spends only the part of the frame needed to reach the end. At 0.9 s of a 1 s clip at
        // speed 2, a 0.1 s frame gives 1.1, cut to 1.0; used is 0.05, leaving 0.05 s for the next
        // queued clip. The max covers a time set beyond the end, where the quotient is negative.
        used = std::max(0.0, (end - from) / static_cast<double>(s.speed));
        ended = true;
      }
    }
    // Events are only noted here: a handler run inside the loop could change current_, the queue
    // or the slots while `s` is in use.
    c.forEachEventPassed(from, to, s.fresh,
                         [&](int e) { pending_.push_back(s.eventName[static_cast<std::size_t>(e)]); });
    s.time = to;
    s.fresh = false;
    // Must come before the time is reset below, so that an ended clip leaves its last pose on the
    // object.
    apply(s);
    remaining = std::max(0.0, remaining - used);
    if (!ended) break;
    s.time = 0.0;
    s.fresh = true;
    current_ = -1;
    if (queue_.empty()) break;
    const int next = queue_.front();
    queue_.erase(queue_.begin());
    start(next);
  }
  // Handlers may play, queue or stop clips of this player: they run on a list of their own.
  std::swap(pending_, firing_);
  for (int e : firing_) events_.fire(e);
  firing_.clear();
}

void ClipPlayer::apply(const Slot& s) const {
  const Clip& c = *s.clip;
  const float t = c.localTime(s.time);
  for (std::size_t i = 0; i < c.tracks.size(); ++i) {
    Transform* target = targets_[s.firstTarget + i];
    if (!target) continue;
    // Channels without keys keep the target's own values in `p` and are not written back, so other
    // code can drive them.
    BonePose p{target->localPosition(), target->localRotation(), target->localScale()};
    const Track& track = c.tracks[i];
    track.sample(t, p);
    if (!track.position.empty()) target->setLocalPosition(p.position);
    if (!track.rotation.empty()) target->setLocalRotation(p.rotation);
    if (!track.scale.empty()) target->setLocalScale(p.scale);
  }
}

}  // namespace eng::anim

namespace eng {

bool FieldCodec<anim::ClipRef>::load(anim::ClipRef& v, const Json& j, LoadContext& ctx) {
  v = anim::ClipRef{};
  if (j.is_null()) return true;
  if (!j.is_string()) return ctx.fail("the name of a clip in the level's assets");
  v.name = j.get<std::string>();
  v.clip = anim::loadClip(v.name, ctx);
  if (!v.clip) return false;
  std::vector<std::string> names;
  std::vector<anim::Origin> origins;
  anim::collectEvents(*v.clip, names, origins);
  Scene* scene = &ctx.scene();
  // The field's address serves purely as a look-up key: the index records the same addresses for
  // each ClipPlayer's fields, and the search waits until the scene is built.
  const anim::ClipRef* slot = &v;
  auto owners =
      anim::OwnerIndex<anim::ClipPlayer>::of(ctx, "ClipPlayer", [](const anim::ClipPlayer& p, const auto& add) {
        add(&p.clip);
        for (const anim::ClipRef& c : p.clips) add(&c);
      });
  anim::checkEventsOnLoad(ctx, names, origins, [scene, slot, owners] { return owners->find(*scene, slot); });
  return true;
}

}  // namespace eng
