/*
 * Gives a character's bones physics bodies, joins them and switches them between animation and
 * simulation. onBeforeCreate adds the missing bodies, and onSwitchedOn relies on them when it
 * makes the joints; onSwitchedOff takes the joints out but leaves the bodies. The modes share
 * setBodies, which changes the bodies alone, so the joints stay in place from one mode to the
 * next.
 */
#include "engine/physics/Ragdoll.h"

#include "engine/Engine.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/WorldState.h"

namespace eng {

void RagdollBone::reflect(Fields<RagdollBone>& f) {
  f.field("bone", &RagdollBone::bone)
      .field("parent", &RagdollBone::parent)
      .field("mass", &RagdollBone::mass)
      .field("radius", &RagdollBone::radius)
      .field("height", &RagdollBone::height)
      .field("centre", &RagdollBone::centre)
      .field("swing", &RagdollBone::swing)
      .field("twist", &RagdollBone::twist);
}

Ragdoll::Ragdoll() = default;
// mode_ and state_ are left out on purpose of ownership: joints belong to one ragdoll, so a copy
// starts Animated and makes its own when it is switched on.
Ragdoll::Ragdoll(const Ragdoll& o) : Component(o), bones(o.bones), push(o.push) {}
Ragdoll::~Ragdoll() = default;

void Ragdoll::reflect(TypeBuilder<Ragdoll>& t) {
  t.field("bones", &Ragdoll::bones)
      .field("push", &Ragdoll::push)
      .op("Fall", &Ragdoll::Fall)
      .op("Float", &Ragdoll::floatFree)
      .op("Freeze", &Ragdoll::freeze)
      .op("Animate", &Ragdoll::followAnimation);
}

void Ragdoll::onBeforeCreate() {
  // Bones without a body of their own get one, carried by the animation, and a capsule.
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const RagdollBone& b = bones[i];
    if (!alive(b.bone)) {
      scene().log().warn(gameObject().path() + ": Ragdoll bone " + std::to_string(i) + " names no bone; skipped");
      continue;
    }
    // Only a warning: such a bone still gets its body below.
    if (!b.bone->isChildOf(transform()) && b.bone != &transform())
      scene().log().warn(gameObject().path() + ": Ragdoll bone " + b.bone->gameObject().path() +
                         " is not part of the character");
    GameObject& go = b.bone->gameObject();
    if (go.component<Body>()) continue;
    // Set up before they switch on, so that they join the world as what they are.
    go.addComponent<CapsuleCollider>([&](CapsuleCollider& capsule) {
      capsule.radius = b.radius;
      capsule.height = b.height;
      capsule.centre = b.centre;
    });
    go.addComponent<Body>([&](Body& body) {
      body.mass = b.mass;
      // Kinematic from the start, so the limbs follow the animation until a mode makes them
      // dynamic.
      body.kinematic = true;
      body.angularDamping = 0.3f;  // limbs settle instead of rolling on
      body.linearDamping = 0.05f;
    });
  }
}

std::vector<Body*> Ragdoll::bodies() const {
  std::vector<Body*> out;
  out.reserve(bones.size());
  // Missing bones yield null instead of being dropped, so that index i here matches bones[i].
  for (const RagdollBone& b : bones) out.push_back(alive(b.bone) ? b.bone->gameObject().component<Body>() : nullptr);
  return out;
}

void Ragdoll::onSwitchedOn() {
  PhysicsWorld& world = scene().module<PhysicsWorld>();
  RagdollState& st = state_.make();
  // A set world means the joints exist already; a second call must not add them twice.
  if (st.world) return;
  st.world = &world;
  const std::vector<Body*> bs = bodies();
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const RagdollBone& b = bones[i];
    // Entries without a parent, such as the root, need no joint. A body at bs[i] also proves that
    // b.bone is alive, which the warning below depends on.
    if (!b.parent || !bs[i]) continue;
    Body* parent = alive(b.parent) ? b.parent->gameObject().component<Body>() : nullptr;
    // A joint needs two different bodies.
    if (!parent || parent == bs[i]) {
      scene().log().warn(gameObject().path() + ": Ragdoll bone " + b.bone->gameObject().path() +
                         " hangs from a bone without a body of its own; it is not joined");
      continue;
    }
    auto j = std::make_unique<JointState>();
    j->owner = this;
    j->parent = parent;
    j->child = bs[i];
    j->swing = b.swing;
    j->twist = b.twist;
    // The world is handed a reference, so the JointState lives on the heap, where its address
    // survives growth of the vector.
    world.state().addJoint(*j);
    st.joints.push_back(std::move(j));
  }
}

void Ragdoll::onSwitchedOff() {
  RagdollState* st = state_.get();
  if (!st || !st->world) return;
  // Joints leave the world before clear() destroys them, or the world would be left with dangling
  // references.
  for (auto& j : st->joints) st->world->state().removeJoint(*j);
  st->joints.clear();
  st->world = nullptr;
}

void Ragdoll::setBodies(bool kinematic, bool gravity, bool collidersOn) {
  for (Body* b : bodies()) {
    if (!b) continue;
    // False leaves the colliders as they are and does not switch them off. Triggers are left alone
    // either way.
    if (collidersOn)
      for (Collider* c : b->gameObject().components<Collider>())
        if (!c->trigger) c->setEnabled(true);
    b->setKinematic(kinematic);
    b->setGravity(gravity);
  }
}

void Ragdoll::fall(Vec3 impulse) {
  setBodies(false, true, true);
  mode_ = RagdollMode::Falling;
  const std::vector<Body*> bs = bodies();
  // Comes after setBodies, as an impulse does not move a kinematic body. The push goes to the
  // first entry of `bones`, so the root bone must be listed first.
  if (!bs.empty() && bs.front()) bs.front()->applyImpulse(impulse);
}

// `push` is in the character's axes: for one turned half round about Y, (0, 0, -12) becomes (0, 0,
// 12) in the world.
void Ragdoll::Fall() { fall(transform().rotation() * push); }

void Ragdoll::floatFree() {
  setBodies(false, false, true);
  mode_ = RagdollMode::Floating;
}

void Ragdoll::freeze() {
  // The same body settings as followAnimation; mode_ alone tells the two apart.
  setBodies(true, true, false);
  mode_ = RagdollMode::Frozen;
}

void Ragdoll::followAnimation() {
  setBodies(true, true, false);
  mode_ = RagdollMode::Animated;
}

}  // namespace eng
