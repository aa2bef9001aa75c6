/*
 * Ties bone paths to transforms and moves poses on and off them. bind() fixes one order for bones,
 * channel masks and rest poses, and apply() reads a pose by that same index. bind() has to run
 * first, since apply() visits only the bones it stored.
 */
#include "engine/anim/Rig.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eng::anim {

void Rig::bind(Transform& root, const std::vector<std::string>& paths, const std::vector<std::uint8_t>& channels,
               Log& log, const std::function<std::string()>& who) {
  bones_.assign(paths.size(), nullptr);
  channels_ = channels;
  rest_.assign(paths.size(), BonePose{});
  for (std::size_t i = 0; i < paths.size(); ++i) {
    Transform* t = paths[i].empty() ? &root : root.find(paths[i]);
    if (!t) {
      log.warn(who() + ": no bone \"" + paths[i] + "\" under " + root.gameObject().path() + "; its keys are skipped");
      // The null slot stays, so later indices still match; apply() skips it.
      continue;
    }
    bones_[i] = t;
    rest_[i] = BonePose{t->localPosition(), t->localRotation(), t->localScale()};
  }
}

void Rig::apply(const std::vector<BonePose>& pose) const {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Transform* t = bones_[i];
    if (!t) continue;
    const std::uint8_t c = channels_[i];
    if (c & kPosition) t->setLocalPosition(pose[i].position);
    if (c & kRotation) t->setLocalRotation(pose[i].rotation);
    if (c & kScale) t->setLocalScale(pose[i].scale);
  }
}

// `out` may be `b` itself, as in StateMachine::poseNow(): each value is read before it is
// overwritten. `a` needs at least as many bones as `b`.
void blend(const std::vector<BonePose>& a, const std::vector<BonePose>& b, float w, std::vector<BonePose>& out) {
  out.resize(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    out[i].position = glm::mix(a[i].position, b[i].position, w);
    out[i].rotation = glm::slerp(a[i].rotation, b[i].rotation, w);
    out[i].scale = glm::mix(a[i].scale, b[i].scale, w);
  }
}

}  // namespace eng::anim
