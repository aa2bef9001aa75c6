/*
 * Turns a world pose into the local one that gives it, undoing the parent's position, rotation and
 * scale in that order.
 */
#include "engine/physics/Pose.h"

namespace eng {

Pose placeAt(Transform& t, Vec3 position, Quat rotation) {
  const Transform* p = t.parent();
  if (!p) {
    t.setLocalPosition(position);
    t.setLocalRotation(rotation);
    return worldPose(t);
  }
  const Pose parent = worldPose(*p);
  const Quat inv = glm::inverse(parent.rotation);
  Vec3 local = inv * (position - parent.position);
  // An axis with parent scale 0 is left undivided, which avoids infinities.
  for (int i = 0; i < 3; ++i)
    if (parent.scale[i] != 0.0f) local[i] /= parent.scale[i];
  t.setLocalPosition(local);
  t.setLocalRotation(inv * rotation);
  return compose(parent, t.localPosition(), t.localRotation(), t.localScale());
}

}  // namespace eng
