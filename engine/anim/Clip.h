#pragma once
// A clip: keyframe tracks on child transforms of the animated object, and events at times.
//
// Play time is measured in unwrapped seconds (a looping clip at 2.5 s of a 1 s clip is in its
// third pass, at local time 0.5 s). Clips are immutable once loaded and shared by every object
// that plays them. The JSON form is documented in engine/anim/Assets.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Math.h"

namespace eng::anim {

// Local pose of one bone (a child transform of the animated object).
struct BonePose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
};

// Channels a track or a bone carries.
enum Channel : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

// What a slerp between two neighbouring rotation keys works out from the keys alone: the far
// key turned to the near side of the sphere, whether the two are close enough to be mixed
// straight, and the angle between them with its sine. Kept per pair of keys, so that sampling
// a rotation track costs two sines rather than a slerp.
struct Arc {
  Quat to{1.0f, 0.0f, 0.0f, 0.0f};
  bool straight = true;
  float angle = 0.0f;
  float sinAngle = 0.0f;
};

// Keys in increasing time order; linear between keys, held before the first and after the last.
template <class V> struct Keys {
  std::vector<float> times;
  std::vector<V> values;
  std::vector<Arc> arcs;  // rotation keys: one per pair of neighbours once prepare() has run
  bool empty() const { return times.empty(); }
  V sample(float t) const;
  // Works out the arcs of rotation keys (nothing for other keys); run once the keys are read.
  void prepare();
};

struct Track {
  std::string path;  // child path from the animated object, "Hips/Spine/ArmR"; "" is the object itself
  Keys<Vec3> position;
  Keys<Quat> rotation;  // interpolated by slerp, the short way round
  Keys<Vec3> scale;
  std::uint8_t channels() const;
  // Overwrites the channels this track carries.
  void sample(float t, BonePose& pose) const;
};

// Where a piece of data was written, for load errors that point at it.
struct Origin {
  std::string file;
  std::string path;
};

struct ClipEvent {
  float time = 0.0f;  // a looping clip keeps its event times in [0, length)
  std::string call;   // operation called on the components of the animated object
  Origin origin;
};

struct Clip {
  float length = 1.0f;  // seconds, above 0
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // in time order

  // Local time of an unwrapped play time: wrapped into [0, length) when looping, else clamped.
  float localTime(double playTime) const;
  int track(const std::string& path) const;  // -1 when absent
  // Travel of a track's position channel between two play times, counting the passes made
  // by a looping clip in between.
  Vec3 travel(int track, double from, double to) const;

  // Calls fn(eventIndex) for every event passed while play time moves from `from` to `to`
  // (either direction), in the order they are passed. An event exactly at `to` counts; one
  // exactly at `from` counts only when `includeFrom` (a playback that has just started).
  // Successive calls that continue where the last one stopped pass each event once.
  template <class Fn> void forEachEventPassed(double from, double to, bool includeFrom, Fn&& fn) const;
};

// ---- implementation ----

template <class V> V Keys<V>::sample(float t) const {
  const std::size_t n = times.size();
  if (n == 1 || t <= times.front()) return values.front();
  if (t >= times.back()) return values.back();
  std::size_t lo = 0, hi = n - 1;  // times[lo] < t < times[hi]
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    (times[mid] <= t ? lo : hi) = mid;
  }
  const float span = times[hi] - times[lo];
  const float w = span > 0.0f ? (t - times[lo]) / span : 1.0f;
  if constexpr (std::is_same_v<V, Quat>) {
    if (arcs.size() + 1 != n) return glm::slerp(values[lo], values[hi], w);
    // glm::slerp's own arithmetic, with what depends on the keys alone taken from the arc.
    const Quat& x = values[lo];
    const Arc& arc = arcs[lo];
    const Quat& z = arc.to;
    if (arc.straight)
      return Quat(glm::mix(x.w, z.w, w), glm::mix(x.x, z.x, w), glm::mix(x.y, z.y, w), glm::mix(x.z, z.z, w));
    return (std::sin((1.0f - w) * arc.angle) * x + std::sin(w * arc.angle) * z) / arc.sinAngle;
  } else {
    return glm::mix(values[lo], values[hi], w);
  }
}

template <class V> void Keys<V>::prepare() {
  arcs.clear();
  if constexpr (std::is_same_v<V, Quat>) {
    for (std::size_t i = 0; i + 1 < values.size(); ++i) {
      Arc arc;
      arc.to = values[i + 1];
      float cosTheta = glm::dot(values[i], arc.to);
      if (cosTheta < 0.0f) {
        arc.to = -arc.to;
        cosTheta = -cosTheta;
      }
      arc.straight = cosTheta > 1.0f - glm::epsilon<float>();
      if (!arc.straight) {
        arc.angle = std::acos(cosTheta);
        arc.sinAngle = std::sin(arc.angle);
      }
      arcs.push_back(arc);
    }
  }
}

template <class Fn> void Clip::forEachEventPassed(double from, double to, bool includeFrom, Fn&& fn) const {
  if (events.empty()) return;
  const int n = static_cast<int>(events.size());
  auto passed = [&](double at) {
    if (to >= from) return (at > from || (includeFrom && at == from)) && at <= to;
    return (at < from || (includeFrom && at == from)) && at >= to;
  };
  if (!loop) {
    if (to >= from) {
      for (int i = 0; i < n; ++i)
        if (passed(events[i].time)) fn(i);
    } else {
      for (int i = n - 1; i >= 0; --i)
        if (passed(events[i].time)) fn(i);
    }
    return;
  }
  // Every pass k holds each event at k * length + time; the same sum is formed on every call,
  // so an event on the boundary between two calls falls into exactly one of them.
  const double len = length;
  const double lo = std::floor(std::min(from, to) / len) - 1.0;
  const double hi = std::floor(std::max(from, to) / len) + 1.0;
  if (to >= from) {
    for (double k = lo; k <= hi; k += 1.0)
      for (int i = 0; i < n; ++i)
        if (passed(k * len + events[i].time)) fn(i);
  } else {
    for (double k = hi; k >= lo; k -= 1.0)
      for (int i = n - 1; i >= 0; --i)
        if (passed(k * len + events[i].time)) fn(i);
  }
}

}  // namespace eng::anim
