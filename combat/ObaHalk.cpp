#include "combat/ObaHalk.h"

#include "engine/Engine.h"
#include "engine/anim/StateMachine.h"
#include "engine/physics/Body.h"
#include "engine/physics/Colliders.h"
#include "flow/test.h"

void ObaHalk::onCreate() {
  eng::GameObject& go = gameObject();
  capsule = go.component<eng::CapsuleCollider>();
  ani = go.component<eng::anim::StateMachine>();
  if (ani) {
    if (Emmi) ani->setTrigger("walk");
    if (Yalvar) ani->setTrigger("yalvar");
    else ani->setInt("Talk", scene().random().range(1, 3));
  }
  Rigidbodys = go.componentsInChildren<eng::Body>(true);
  for (eng::Body* b : Rigidbodys) b->setKinematic(true);
  if (!capsule) engine().log().warn(go.path() + ": ObaHalk has no CapsuleCollider; no weapon can reach him");
  if (!test) engine().log().warn(go.path() + ": ObaHalk has no test; striking him fails nothing");
}

void ObaHalk::onTriggerEnter(eng::Collider& other) {
  // One villager fails the quest once: a blade's several volumes, or several blades in one
  // step, all land on a body already falling.
  if (struck_ || !other.gameObject().compareTag("Weapon")) return;
  struck_ = true;
  // Once the level is won nothing undoes it: the villager still falls, but the quest and the
  // stored progress stand.
  const bool won = test && test->won();
  if (!won) ::test::NonSucess = true;
  HalkEtki();
  engine().log().event("villager", gameObject().name + ": struck by " + other.gameObject().name +
                                       (won ? " after the level was won" : ""));
  if (!won && test) test->WaitsLevel();
}

void ObaHalk::HalkEtki() {
  if (capsule) capsule->setEnabled(false);
  Dead();
}

void ObaHalk::Dead() {
  if (ani) ani->setEnabled(false);
  for (eng::Body* b : Rigidbodys) {
    if (!eng::alive(b)) continue;
    b->setKinematic(false);
    b->setGravity(true);
  }
}

void ObaHalk::reflect(eng::TypeBuilder<ObaHalk>& t) {
  t.field("Emmi", &ObaHalk::Emmi).field("Yalvar", &ObaHalk::Yalvar).field("test", &ObaHalk::test);
  t.op("HalkEtki", &ObaHalk::HalkEtki).op("Dead", &ObaHalk::Dead);
}
