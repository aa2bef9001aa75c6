#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the tree of
// children in order. Child order is the order of the level data and is addressed by index.
//
// World poses are kept once worked out, until the local pose of the transform or of one of
// its parents changes, or it moves to another parent: an object read many times a step (the
// player, a soldier) is composed from the root once. What a read answers is exactly what
// composing it afresh would give. A write only marks the transform itself: a crowd's animation
// writes thousands of bones a step that nothing reads back. A read walks up its chain and works
// a pose out again only where the transform is marked, or what its parent answered moved since
// it last did.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace eng {

class GameObject;

// A world pose composed in one walk up the parents: position, rotation (the plain product of
// the rotations up the chain) and a per-axis scale, like Transform::lossyScale.
struct Pose {
  Vec3 position{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
};

inline Pose compose(const Pose& parent, Vec3 localPosition, Quat localRotation, Vec3 localScale) {
  return {parent.position + parent.rotation * (parent.scale * localPosition), parent.rotation * localRotation,
          parent.scale * localScale};
}

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // Local pose, relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalPosition(Vec3 p) { assign(localPosition_, p); }
  void setLocalRotation(Quat q) { assign(localRotation_, glm::normalize(q)); }
  void setLocalScale(Vec3 s) { assign(localScale_, s); }
  void setLocalEulerAngles(Vec3 degrees) { assign(localRotation_, quatFromEuler(degrees)); }

  // World pose.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
  Vec3 lossyScale() const;
  void setPosition(Vec3 p);
  void setRotation(Quat q);
  void setEulerAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }
  Mat4 localToWorld() const;
  // The world pose composed as Pose says (the physics world reads its bodies' poses so).
  Pose worldPose() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Turns so that forward points at `target` (world), with up as close to `up` as possible.
  void lookAt(Vec3 target, Vec3 up = kUp);
  // Orbits `degrees` about the world axis through `point`, turning with it.
  void rotateAround(Vec3 point, Vec3 axis, float degrees);
  // Turns by Euler degrees about the object's own axes.
  void rotate(Vec3 degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }

  // Hierarchy. setParent keeps the world pose by default; a null parent makes a scene root.
  Transform* parent() const { return parent_; }
  void setParent(Transform* parent, bool keepWorldPose = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Child by zero-based index; null when out of range.
  Transform* child(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  // Descendant by a relative path of names ("Arm/Hand", "Row[1]/Label"; see ObjectPath.h);
  // null when absent or ambiguous.
  Transform* find(std::string_view path) const;
  bool isChildOf(const Transform& ancestor) const;
  Transform& root();

 private:
  friend class Scene;
  friend class GameObject;
  void attach(Transform* parent, int index);
  void detach();
  void copyLocalPose(const Transform& from);
  // Stores `value`; what is kept of the world poses of this transform and everything under it
  // is stale from now on.
  template <class V> void assign(V& field, const V& value) {
    field = value;
    moved();
  }
  // A plain store: a crowd's animation writes thousands of bones a step, mostly out of the
  // cache, and a write that read anything back would wait on memory for each of them.
  void moved() { stale_ = kAllStale; }

  // Which kept values this transform's own local pose or parent changed under, one bit each.
  enum : std::uint8_t { kMatrixStale = 1, kRotationStale = 2, kPoseStale = 4, kAllStale = 7 };
  // One kept world value: worked out from the parent's answer at version `parent`; `version`
  // counts how often it was worked out, and is what the children compare. Versions only grow,
  // and a move to another parent marks the transform itself, so a clean bit and an unchanged
  // parent's version mean nothing up the chain changed since.
  struct Kept {
    std::uint32_t parent = 0, version = 0;
  };
  // Each answers the kept value, worked out again first if it no longer holds, and fills
  // `version` with its version.
  const Mat4& keptMatrix(std::uint32_t& version) const;
  const Quat& keptRotation(std::uint32_t& version) const;
  const Pose& keptPose(std::uint32_t& version) const;
  // The one walk behind those three: `value` worked out again by `work(above)` (the parent's
  // kept value, or null at a root) unless what is kept of it still holds.
  template <class V, class Work> const V& keep(Kept& kept, std::uint8_t staleBit, V& value,
                                               const V& (Transform::*keptAbove)(std::uint32_t&) const,
                                               std::uint32_t& version, Work work) const {
    std::uint32_t up = 0;
    const V* above = parent_ ? &(parent_->*keptAbove)(up) : nullptr;
    if ((stale_ & staleBit) || kept.parent != up) {
      value = work(above);
      stale_ = static_cast<std::uint8_t>(stale_ & ~staleBit);
      kept.parent = up;
      if (++kept.version == 0) kept.version = 1;  // 0 stands for "never worked out"
    }
    version = kept.version;
    return value;
  }

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};
  mutable std::uint8_t stale_ = kAllStale;
  mutable Kept matrix_, rotation_, pose_;
  mutable std::uint32_t inverseOf_ = 0;  // the matrix version the inverse was taken of
  mutable Mat4 world_{1.0f};
  mutable Mat4 inverseWorld_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Pose worldPose_;
};

}  // namespace eng
