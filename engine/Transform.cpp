/*
 * Turns world-space reads and writes into work on local values and the parent chain. A write
 * converts its world value into the parent's space, stores the local result and marks only this
 * transform. A matrix, rotation or pose read goes through keep(), which asks the parents first and
 * recomputes where a mark or a changed parent version calls for it. Reparenting runs detach() and
 * then attach(), which together move the transform between its parent's child list and the scene's
 * root list.
 */
#include "engine/Transform.h"

#include "engine/ObjectPath.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eng {

void Transform::copyLocalPose(const Transform& from) {
  localPosition_ = from.localPosition_;
  localRotation_ = from.localRotation_;
  localScale_ = from.localScale_;
  // These fields are written without assign(), so this one mark covers all three.
  moved();
}

const Mat4& Transform::keptMatrix(std::uint32_t& version) const {
  return keep(matrix_, kMatrixStale, world_, &Transform::keptMatrix, version, [this](const Mat4* above) {
    // Applied right to left: scale, then rotation, then translation.
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    return above ? *above * local : local;
  });
}

const Quat& Transform::keptRotation(std::uint32_t& version) const {
  // Normalizing at each level keeps rounding errors from growing down a deep chain; keptPose()
  // uses the plain product instead.
  return keep(rotation_, kRotationStale, worldRotation_, &Transform::keptRotation, version,
              [this](const Quat* above) { return above ? glm::normalize(*above * localRotation_) : localRotation_; });
}

const Pose& Transform::keptPose(std::uint32_t& version) const {
  return keep(pose_, kPoseStale, worldPose_, &Transform::keptPose, version, [this](const Pose* above) {
    return above ? compose(*above, localPosition_, localRotation_, localScale_)
                 : Pose{localPosition_, localRotation_, localScale_};
  });
}

// Goes through the parent's matrix, so reading a position never works out this transform's own.
Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

Quat Transform::rotation() const {
  std::uint32_t version = 0;
  return keptRotation(version);
}

Pose Transform::worldPose() const {
  std::uint32_t version = 0;
  return keptPose(version);
}

Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(Quat q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  assign(localRotation_, parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q));
}

Mat4 Transform::localToWorld() const {
  std::uint32_t version = 0;
  return keptMatrix(version);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  std::uint32_t version = 0;
  return Vec3(keptMatrix(version) * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  std::uint32_t version = 0;
  const Mat4& m = keptMatrix(version);
  // Kept matrix versions are never 0, so the initial inverseOf_ of 0 forces the first inversion;
  // later ones happen only when the matrix was worked out again.
  if (inverseOf_ != version) {
    inverseWorld_ = glm::inverse(m);
    inverseOf_ = version;
  }
  return Vec3(inverseWorld_ * Vec4(world, 1.0f));
}

void Transform::lookAt(Vec3 target, Vec3 up) {
  const Vec3 dir = target - position();
  if (glm::length(dir) < 1e-6f) return;
  setRotation(lookRotation(dir, up));
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
  const Quat q = angleAxis(degrees, axis);
  // The offset from the point is what turns: a half turn about y through (1,0,0) takes (3,0,0) to
  // (-1,0,0).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent == this || (parent && parent->isChildOf(*this))) return;  // would make a cycle
  // The world pose must be read before detach() clears parent_, since it depends on the old chain.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  GameObject& go = gameObject();
  detach();
  attach(parent, -1);
  if (keepWorldPose) {
    setPosition(worldPos);
    setRotation(worldRot);
    const Vec3 ps = parent ? parent->lossyScale() : Vec3{1.0f};
    // World scale 4 under a parent scale of 2 gives local 2; an axis where the parent's scale is 0
    // takes the world value undivided.
    setLocalScale(Vec3{ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z});
  }
  go.refreshActive();
}

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : gameObject().scene().rootTransforms();
  const auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

Transform* Transform::find(std::string_view path) const {
  if (!path.empty() && path[0] == '/') return nullptr;  // relative paths only
  // With no roots to search, the path can only resolve below this transform.
  static const std::vector<Transform*> kNoRoots;
  return lookupPath(kNoRoots, this, path).found;
}

// A transform does not count as its own child, hence the separate self test in setParent().
bool Transform::isChildOf(const Transform& ancestor) const {
  for (const Transform* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::attach(Transform* parent, int index) {
  parent_ = parent;
  // The mark is needed because versions are counted per transform: an old and a new parent both at
  // version 3 would otherwise look unchanged.
  moved();
  auto& list = parent ? parent->children_ : gameObject().scene().rootTransforms();
  if (index < 0 || index >= static_cast<int>(list.size())) list.push_back(this);
  else list.insert(list.begin() + index, this);
}

void Transform::detach() {
  auto& list = parent_ ? parent_->children_ : gameObject().scene().rootTransforms();
  // The list is chosen through parent_, so the entry must go before parent_ is cleared. The
  // remaining siblings keep their order, and children_ is untouched, so the subtree moves along.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  parent_ = nullptr;
  moved();
}

}  // namespace eng
