#pragma once
// The bones an animation drives, resolved once to the child transforms of the animated object,
// with the rest pose they had when bound.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"

namespace eng {
class Transform;
class Log;
}  // namespace eng

namespace eng::anim {

class Rig {
 public:
  // Resolves `paths` under `root` (a missing bone is reported once and then skipped) and
  // records their local poses as the rest pose. `who` names the owner in a report; it is asked
  // only when there is one.
  void bind(Transform& root, const std::vector<std::string>& paths, const std::vector<std::uint8_t>& channels, Log& log,
            const std::function<std::string()>& who);
  std::size_t size() const { return bones_.size(); }
  const std::vector<BonePose>& rest() const { return rest_; }
  // Writes the channels each bone owns.
  void apply(const std::vector<BonePose>& pose) const;

 private:
  std::vector<Transform*> bones_;
  std::vector<std::uint8_t> channels_;
  std::vector<BonePose> rest_;
};

// out = a blended towards b by w in 0..1.
void blend(const std::vector<BonePose>& a, const std::vector<BonePose>& b, float w, std::vector<BonePose>& out);

}  // namespace eng::anim
