/*
 * Turns unwrapped play time into local time, samples tracks into poses at such a time, and
 * measures how far a position channel moves between two play times.
 */
#include "engine/anim/Clip.h"

namespace eng::anim {

std::uint8_t Track::channels() const {
  return static_cast<std::uint8_t>((position.empty() ? 0 : kPosition) | (rotation.empty() ? 0 : kRotation) |
                                   (scale.empty() ? 0 : kScale));
}

void Track::sample(float t, BonePose& pose) const {
  if (!position.empty()) pose.position = position.sample(t);
  if (!rotation.empty()) pose.rotation = rotation.sample(t);
  if (!scale.empty()) pose.scale = scale.sample(t);
}

float Clip::localTime(double playTime) const {
  if (!loop) return static_cast<float>(std::clamp(playTime, 0.0, static_cast<double>(length)));
  const double len = length;
  // Floor, unlike truncation, also wraps negative play time: with a length of 2, -0.5 gives 1.5.
  double t = playTime - std::floor(playTime / len) * len;
  if (t < 0.0 || t >= len) t = 0.0;  // rounding at a pass boundary
  return static_cast<float>(t);
}

int Clip::track(const std::string& path) const {
  for (std::size_t i = 0; i < tracks.size(); ++i)
    if (tracks[i].path == path) return static_cast<int>(i);
  return -1;
}

Vec3 Clip::travel(int index, double from, double to) const {
  if (index < 0) return Vec3{0.0f};
  const Keys<Vec3>& keys = tracks[static_cast<std::size_t>(index)].position;
  if (keys.empty()) return Vec3{0.0f};
  Vec3 d = keys.sample(localTime(to)) - keys.sample(localTime(from));
  if (loop) {
    // For a 1 s clip moving steadily 1 m per pass, going from 0.8 to 2.3 gives 0.3 - 0.8 + 2
    // passes = 1.5 m.
    const double passes = std::floor(to / length) - std::floor(from / length);
    d += static_cast<float>(passes) * (keys.sample(length) - keys.sample(0.0f));
  }
  return d;
}

}  // namespace eng::anim
