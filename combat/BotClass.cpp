// The soldier at creation and in each physics step: its posture, the chase, the strike and the
// too-close flag; the blade switches of the strike clip; getting up from the seat.
#include "combat/BotClass.h"

#include <glm/geometric.hpp>
#include <string>

#include "combat/BotClassScene.h"
#include "engine/Engine.h"
#include "engine/anim/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Body.h"
#include "engine/physics/Colliders.h"
#include "flow/Tutorial.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "player/dusmankilic.h"
#include "player/mycamera.h"

namespace {

// Strike reach. Compared in double precision: a single-precision 2.1 is within it.
constexpr double kReach = 2.1;
// How long "Attack" stays up after the last step that struck.
constexpr float kStrikeTime = 1.9f;

}  // namespace

void BotClass::reflect(eng::TypeBuilder<BotClass>& t) {
  t.field("health", &BotClass::health)
      .field("Target", &BotClass::Target)
      .field("maincamera", &BotClass::maincamera)
      .field("Refanimatorpp", &BotClass::Refanimatorpp)
      .field("HIPScol", &BotClass::HIPScol)
      .field("HIPScol1", &BotClass::HIPScol1)
      .field("JPE", &BotClass::JPE)
      .field("swordcollider", &BotClass::swordcollider)
      .field("isPatrol", &BotClass::isPatrol)
      .field("MaxDistance", &BotClass::MaxDistance)
      .field("isSlow", &BotClass::isSlow)
      .field("isTalk", &BotClass::isTalk)
      .field("isSit", &BotClass::isSit)
      .field("Bardak", &BotClass::Bardak)
      .field("righthand", &BotClass::righthand)
      .field("EnemySword", &BotClass::EnemySword)
      .field("gravity", &BotClass::gravity)
      .field("notgravity", &BotClass::notgravity)
      .op("AttackEnemyEnable", &BotClass::AttackEnemyEnable)
      .op("AttackEnemyDisable", &BotClass::AttackEnemyDisable)
      .op("AnyState", &BotClass::AnyState)
      .op("cinematic", &BotClass::cinematic)
      .op("Finish", &BotClass::Finish)
      .op("gravitydebug", &BotClass::gravitydebug)
      .op("health_not_gravity", &BotClass::health_not_gravity)
      .op("health_gravity", &BotClass::health_gravity)
      .op("titremecontrlgravity", &BotClass::titremecontrlgravity)
      .op("CameraStaticRotateMZ", &BotClass::CameraStaticRotateMZ)
      .op("ozellestirilebilir0", &BotClass::ozellestirilebilir0)
      .op("ozellestirebilir", &BotClass::ozellestirebilir)
      .op("Level6Control", &BotClass::Level6Control);
}

void BotClass::onBeforeCreate() {
  // A soldier whose behaviour starts switched off (a patrol waiting for its dialog) is set up
  // only when it is switched on; its blade and spear catches must not be live meanwhile.
  for (eng::Collider* c : {static_cast<eng::Collider*>(swordcollider), HIPScol, HIPScol1})
    if (eng::alive(c)) c->setEnabled(false);
}

void BotClass::onCreate() {
  eng::GameObject& go = gameObject();
  example = eng::alive(Target) ? Target->gameObject().component<JoystickPlayerExample>() : nullptr;
  agent = go.component<eng::NavAgent>();
  m_rigidbody = go.component<eng::Body>();
  animator = go.component<eng::anim::StateMachine>();
  BodyCollider = go.component<eng::CapsuleCollider>();
  mycamera = eng::alive(maincamera) ? maincamera->component<::mycamera>() : nullptr;

  // Everything but the living body volume starts off: the blade and the spear catches wait for
  // their moments, and the ragdoll bones are carried by the animation.
  rigidbodys = go.componentsInChildren<eng::Body>(true);
  colliders = go.componentsInChildren<eng::Collider>(true);
  for (eng::Collider* c : colliders) c->setEnabled(false);
  for (eng::Body* b : rigidbodys) b->setKinematic(true);
  if (BodyCollider) BodyCollider->setEnabled(true);

  // Made now rather than in the middle of a step.
  share_ = &scene().module<BotClassScene>();
  lesson_ = share_->lesson();

  // A Target without a player controller is a sparring post: strikes do not wait for its health.
  if (!eng::alive(Target)) warnMissing("Target: it will neither chase nor strike");
  if (!animator) warnMissing("StateMachine: it will not animate");
  if (!agent) warnMissing("NavAgent: it will not walk");
  if (!BodyCollider) warnMissing("CapsuleCollider: weapons cannot reach it");

  if (isTalk) {
    if (animator) animator->setInt("Talk", scene().random().range(1, 3));
    if (eng::alive(swordcollider)) swordcollider->gameObject().setActive(false);
  }
  if (isSit) {
    if (animator) {
      animator->setTrigger("Any");
      animator->setFloat("SitSpeed", scene().random().range(0.18f, 1.0f));
    }
    if (eng::alive(EnemySword)) EnemySword->setActive(false);
    if (eng::alive(Bardak) && eng::alive(righthand)) Bardak->setParent(righthand, true);
  }
  if (isPatrol && animator) {
    animator->setTrigger("Patrol");
    // The patrol clip itself walks the soldier.
    animator->rootMotion = true;
  }
}

void BotClass::onPhysicsStep(float) {
  // A corpse catches no spears.
  if (JoystickPlayerExample::isFire && living()) {
    if (eng::alive(HIPScol)) HIPScol->setEnabled(true);
    if (eng::alive(HIPScol1)) HIPScol1->setEnabled(true);
  }
  health_not_gravity();
  health_gravity();
  if (const SpearThrow* spear = spearThrow(); spear && spear->showingKill && spear->floating()) CameraStaticRotateMZ();
  if (eng::alive(Target)) distance = glm::distance(transform().position(), Target->position());
  chase();
  if (eng::alive(Target)) share().measured(distance);
}

void BotClass::chase() {
  if (Control::cine || !eng::alive(Target) || isTalk || isSit || isPatrol) return;
  // A first-run player is not fought before the lesson has let him draw a weapon.
  if (eng::alive(lesson_) && lesson_->running) {
    if (agent) agent->setEnabled(false);
    setFollowing(false);
    return;
  }
  const bool fit = living();
  const double d = distance;

  if (distance > MaxDistance && fit) {
    setFollowing(false);
    if (agent) agent->setEnabled(false);
  }

  const bool striking = isStriking();  // also finds the parameters for the strike below
  if (d > kReach && fit && distance < MaxDistance && !striking) {
    if (agent) {
      agent->setEnabled(true);
      agent->setDestination(Target->position());
    }
    setFollowing(true);
  }

  const bool playerStanding = !example || example->anacan > 0.0f;
  if (d <= kReach && fit && playerStanding) {
    if (agent) agent->setEnabled(true);
    // Face the player without leaning: the soldier turns about the vertical only.
    eng::Vec3 aim = Target->position();
    aim.y = transform().position().y;
    if (glm::distance(aim, transform().position()) > 1e-4f) transform().lookAt(aim);
    if (animator) {
      if (attack_ >= 0) animator->setBool(attack_, true);
      else animator->setBool("Attack", true);
      setFollowing(false);
    }
    // The strike timer restarts with every step in reach, so "Attack" falls 1.9 s after the
    // last one, not when the first timer of a long fight runs out.
    stopRoutine(strikeTimer_);
    strikeTimer_ = startRoutine(func());
  }
}

BotClassScene& BotClass::share() {
  if (!share_) share_ = &scene().module<BotClassScene>();
  return *share_;
}

void BotClass::findParameters() {
  const eng::anim::Machine* m = animator->machine.machine.get();
  if (m == parametersOf_) return;
  parametersOf_ = m;
  auto boolean = [m](const char* name) {
    const int i = m ? m->parameter(name) : -1;
    return i >= 0 && m->parameters[static_cast<std::size_t>(i)].kind == eng::anim::ParamKind::Bool ? i : -1;
  };
  following_ = boolean("isFollowing");
  attack_ = boolean("Attack");
}

void BotClass::setFollowing(bool on) {
  if (!animator) return;
  findParameters();
  if (following_ >= 0) animator->setBool(following_, on);
  else animator->setBool("isFollowing", on);
}

bool BotClass::isStriking() {
  if (!animator) return false;
  findParameters();
  return attack_ >= 0 ? animator->getBool(attack_) : animator->getBool("Attack");
}

eng::Routine BotClass::func() {
  co_await eng::wait(kStrikeTime);
  if (animator) animator->setBool("Attack", false);
}

void BotClass::AttackEnemyEnable() {
  // A dead soldier's blade stays off, whatever its clip still calls.
  if (!eng::alive(swordcollider) || !living()) return;
  if (auto* blade = swordcollider->gameObject().component<dusmankilic>()) blade->newSwing();
  swordcollider->setEnabled(true);
}

void BotClass::AttackEnemyDisable() {
  if (eng::alive(swordcollider)) swordcollider->setEnabled(false);
}

void BotClass::AnyState() {
  if (animator) animator->setTrigger("Sit");
  // The hand lets go of the cup where it is in the world; a cup with a body of its own then
  // falls, to the stool or the ground, rather than hanging where the hand was.
  if (eng::alive(Bardak) && Bardak->parent() == righthand) {
    Bardak->setParent(nullptr, true);
    eng::GameObject& cup = Bardak->gameObject();
    for (eng::Collider* c : cup.components<eng::Collider>()) c->setEnabled(true);
    for (eng::Body* b : cup.components<eng::Body>()) {
      b->setKinematic(false);
      b->setGravity(true);
    }
  }
  if (eng::alive(EnemySword)) EnemySword->setActive(true);
}

void BotClass::orbitCamera(bool on) {
  if (eng::alive(mycamera)) mycamera->setEnabled(on);
}

void BotClass::warnMissing(const char* what) {
  warnOnce(std::string(what).substr(0, std::string_view(what).find(':')),
           gameObject().path() + ": BotClass has no " + what);
}
