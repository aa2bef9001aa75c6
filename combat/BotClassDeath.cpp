// The soldier's death: the floating and the falling ragdoll, the freeze where the body lies,
// and the finisher show that floats the body for 11 s before it falls.
//
// The soldier's own root body holds its place through all of this: it carries no bone, and a
// root falling out of the world would drag every bone that has come to rest along with it. The
// bone bodies are what falls or floats. The backward push of a fall is repeated on every step
// while the fall is asked for (0.2 s after a finisher, 2 s after a falling spear kill); it is
// shared by the bones in proportion to their mass, so the ragdoll is carried back as one body
// rather than torn at its hips.
#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "combat/BotClass.h"
#include "combat/BotClassScene.h"
#include "combat/WeaponClass.h"
#include "engine/Engine.h"
#include "engine/anim/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Body.h"
#include "engine/physics/Colliders.h"
#include "engine/render/HitFeedback.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"

namespace {

// The backward push of a falling death, on every step of the fall.
constexpr float kPush = 12.0f;
// The backward speed the push builds at most, a stagger's pace.
constexpr float kMostPushedSpeed = 3.0f;
// The share of its velocity a floating bone keeps from one step to the next.
constexpr float kFloatKeeps = 0.8f;
// A fallen body freezes this long after it began to fall.
constexpr float kFreezeAfter = 6.3f;
// How long the finisher shows the floating body.
constexpr float kFinisherShow = 11.0f;

}  // namespace

void BotClass::health_not_gravity() {
  if (!notgravity || living()) return;
  noteDeath();
  if (animator) animator->setEnabled(false);
  for (eng::Body* b : rigidbodys) {
    if (!ragdollBone(b)) continue;
    b->setKinematic(false);
    b->setGravity(false);
    // With nothing to bring it down, whatever the bones were moving at when he died (the kick
    // off a stool he sat on, the blow) would carry the body away for the whole show, up above
    // the trees; the float bleeds it off so the body hangs where it was struck.
    b->setVelocity(b->velocity() * kFloatKeeps);
  }
  ragdollColliders();
  Target = nullptr;
  if (agent) agent->setEnabled(false);
  AttackEnemyDisable();
}

void BotClass::health_gravity() {
  if (!gravity || living()) return;
  noteDeath();
  if (animator) animator->setEnabled(false);
  for (eng::Body* b : rigidbodys) {
    if (!ragdollBone(b)) continue;
    b->setKinematic(false);
    b->setGravity(true);
  }
  ragdollColliders();
  pushBack();
  Target = nullptr;
  if (agent) agent->setEnabled(false);
  AttackEnemyDisable();
  invoke("titremecontrlgravity", kFreezeAfter);
}

void BotClass::pushBack() {
  // The push of 12 goes to the bodies that fall, the bones, shared in proportion to their mass
  // so that each takes the same velocity and the ragdoll moves back as one. The root holds its
  // place and takes none, nor does a cup, let go of or out of the world (a soldier who never
  // sat): counting their mass would only water the push down.
  auto takesPush = [this](const eng::Body* b) { return ragdollBone(b) && b->inWorld(); };
  float mass = 0.0f;
  for (eng::Body* b : rigidbodys)
    if (takesPush(b)) mass += b->mass;
  if (mass <= 0.0f) return;
  const eng::Vec3 back = -transform().forward();
  const float push = kPush / mass;
  for (eng::Body* b : rigidbodys) {
    if (!takesPush(b)) continue;
    // Repeated on every step of the fall, the push would build without end and slide the body
    // out of the level; a bone already going back at a stagger's pace takes no more of it.
    const float room = kMostPushedSpeed - glm::dot(b->velocity(), back);
    if (room > 0.0f) b->applyImpulse(back * (std::min(push, room) * b->mass));
  }
}

void BotClass::titremecontrlgravity() {
  for (eng::Body* b : rigidbodys) {
    if (!eng::alive(b) || (b != m_rigidbody && !ragdollBone(b))) continue;
    b->setKinematic(true);
    b->setGravity(true);
  }
}

bool BotClass::ragdollBone(const eng::Body* b) const {
  return eng::alive(b) && b != m_rigidbody && b->transform().isChildOf(transform());
}

void BotClass::ragdollColliders() {
  for (eng::Collider* c : colliders) {
    if (!eng::alive(c)) continue;
    const bool staysOff = c == BodyCollider || c == swordcollider || c == HIPScol || c == HIPScol1;
    c->setEnabled(!staysOff);
  }
}

void BotClass::noteDeath() {
  if (deathNoted_) return;
  deathNoted_ = true;
  leaveReachList();
  scene().engine().log().event("death", gameObject().name);
  // The view jolts on a kill, harder on a finisher.
  if (eng::HitFeedback* feedback = eng::hitFeedback(engine()))
    feedback->shake(engine().clock().realTime, Control::cine || WeaponClass::controlrefevent ? 1.6f : 1.0f);
  if (!JPE) return;
  // A melee kill has taken the soldier off the spear targets already; when it was the last one
  // of level 6's first wave, the gate opens as it would after a spear kill.
  if (JPE->Hit.empty() && !JPE->level6.empty()) Level6Control();
  // The spear button counts the targets left; a spear's victim still counts until its
  // presentation ends.
  ListCountCont = static_cast<int>(JPE->Hit.size());
}

void BotClass::leaveReachList() {
  auto& list = LookAtWeapon::CurrentEnemyList;
  const auto it = std::find(list.begin(), list.end(), &transform());
  if (it == list.end()) return;
  list.erase(it);
  LookAtWeapon::icinde = false;
}

void BotClass::cinematic() {
  notgravity = true;
  orbitCamera(false);
  invoke("Finish", kFinisherShow);
}

void BotClass::Finish() {
  gravity = true;
  notgravity = false;
  orbitCamera(true);
  Control::cine = false;
  if (eng::alive(swordcollider)) swordcollider->gameObject().setActive(false);
  WeaponClass::controlrefevent = false;
  if (eng::alive(Refanimatorpp)) Refanimatorpp->setFloat("animspeed", 1.15f);
  invoke("gravitydebug", 0.2f);
}

void BotClass::gravitydebug() { gravity = false; }
