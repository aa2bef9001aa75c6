/*
 * Runs one meeting between a patrol leader and the player as a distance check on every physics
 * step, ended by one of two answers. Creation ties the panel's buttons to Kabulet and Reddet and
 * collects the soldiers; the step then walks the leader closer and opens the panel. Both answers
 * set updated, which stops the step's work, and both switch the component off and release the
 * hold. Acceptance goes on to clear weapon state in Market, while refusal switches the soldiers'
 * behaviours on.
 */
#include "dialog/GameDialog.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/anim/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/PanelChildren.h"
#include "player/JoystickPlayerExample.h"
#include "shop/Market.h"

namespace {
// Children of the dialog panel.
constexpr int kDemand = 0;
constexpr int kAccept = 1;
constexpr int kRefuse = 2;
// The leader's talking pose.
constexpr int kTalkPose = 2;

}  // namespace

void GameDialog::onCreate() {
  eng::GameObject& go = gameObject();
  agent = go.component<eng::NavAgent>();
  gameDialog = this;
  animator = go.component<eng::anim::StateMachine>();
  flow::setPanelText(DialogCanvas, kDemand, EnemyAnswer);
  // Either button may be missing from the panel; that answer is then left unbound and creation
  // carries on.
  if (eng::ui::Button* b = flow::panelButton(DialogCanvas, kAccept)) b->addListener(this, [this] { Kabulet(); });
  if (eng::ui::Button* b = flow::panelButton(DialogCanvas, kRefuse)) b->addListener(this, [this] { Reddet(); });
  gatherPatrol();
  if (!eng::alive(Player)) engine().log().warn(go.path() + ": GameDialog has no Player; the patrol waits");
  if (!agent) engine().log().warn(go.path() + ": GameDialog has no NavAgent; the leader will not walk");
}

// Reached from creation and from Reddet, whichever comes first. The flag keeps a second call from
// adding every soldier to botlist again; entries that are gone or have no BotClass are passed
// over.
void GameDialog::gatherPatrol() {
  if (gathered_) return;
  gathered_ = true;
  for (eng::GameObject* go : Devriyeler)
    if (BotClass* b = eng::alive(go) ? go->component<BotClass>() : nullptr) botlist.push_back(b);
}

// The distance picks one of two bands: between 3.0 and 10.8 the leader approaches, below 3.0 he
// talks. At exactly 3.0 or beyond 10.8 neither block runs and he keeps his last pose.
void GameDialog::onPhysicsStep(float dt) {
  // An answered encounter never comes back, whoever switches the dialog on again.
  if (updated || !eng::alive(Player)) return;
  eng::Transform& me = transform();
  const eng::Vec3 here = me.position();
  const eng::Vec3 there = Player->position();
  distance = glm::distance(here, there);

  if (distance > kMeet && distance < kNotice && !JoystickPlayerExample::gamedialogjoys) {
    if (animator) animator->setBool("isFollowing", true);
    // Height is dropped so that he turns and walks on the level. With the player 5 units away and
    // a step of 0.02 s, the move is 5 * 0.02 * 0.6 = 0.06 units, or 3 units a second.
    eng::Vec3 toward = there - here;
    toward.y = 0.0f;
    // A player straight above or below leaves a zero vector, which normalize would turn into NaN.
    // Each step makes 0.09 of the remaining turn, so after ten steps about 39 percent of it is
    // left.
    if (glm::length(toward) > 1e-4f)
      me.setRotation(glm::slerp(me.rotation(), eng::lookRotation(glm::normalize(toward)), kTurnRate));
    // Offset times rate: the leader slows as he closes in.
    if (agent) agent->move(toward * dt * kWalkRate);
    flow::setShown(DialogCanvas, false);
  }

  if (distance < kMeet) {
    hold_.take();
    if (animator) {
      animator->setInt("Talk", kTalkPose);
      animator->setBool("isFollowing", false);
    }
    me.lookAt(there);
    // This block runs on every step spent this close, so the check on the panel's own state keeps
    // the event to one entry per opening.
    if (eng::alive(DialogCanvas) && !DialogCanvas->activeSelf()) {
      DialogCanvas->setActive(true);
      engine().log().event("panel", "patrol: " + EnemyAnswer);
    }
  }
}

// A click after either answer returns at once, so a refused patrol cannot be accepted later and
// the weapons are taken a single time.
void GameDialog::Kabulet() {
  if (updated) return;
  flow::setShown(DialogCanvas, false);
  if (eng::alive(evetinsonucu)) evetinsonucu->setEnabled(false);
  updated = true;
  setEnabled(false);
  hold_.release();
  disarm();
  engine().log().event("dialog", gameObject().name + ": accepted");
}

void GameDialog::disarm() {
  if (!market) {
    engine().log().warn(gameObject().path() + ": GameDialog has no market; the player keeps his weapons");
    return;
  }
  Market& m = *market;
  // One weapon as three members of Market: the flag that decides whether the row applies, the
  // model to hide and the drawn flag to clear.
  struct Row {
    bool Market::*condition;
    eng::GameObject* Market::*model;
    bool Market::*drawn;
  };
  // The big sword goes only when drawn; the others whenever carried.
  static constexpr Row kRows[] = {
      {&Market::ComboSword, &Market::combokilic, &Market::elspawncombosword},
      {&Market::Axe, &Market::Iaxe, &Market::elspawnaxe},
      {&Market::Axe2, &Market::Igurz, &Market::elspawngurz},
      {&Market::elspawnbuyuksword, &Market::Iswordbuyuk, &Market::elspawnbuyuksword},
      {&Market::Sword, &Market::Iswordmogol, &Market::elspawnmogolsword},
  };
  for (const Row& r : kRows) {
    if (!(m.*r.condition)) continue;
    flow::setShown(m.*r.model, false);
    m.*r.drawn = false;
  }
  // The spear stands outside the table because its model belongs to joystickPlayer and its drawn
  // flag is a static member, which a pointer to member cannot name.
  if (m.Spear) {
    if (joystickPlayer) flow::setShown(joystickPlayer->knife, false);
    Market::elspawnmz = false;
  }
}

void GameDialog::Reddet() {
  // Also before the leader has come, or after an acceptance: the exit character's refusal
  // turns the patrol on the player whatever passed between them.
  gatherPatrol();
  // Soldiers were gathered earlier and may have been destroyed since, so each is checked again.
  for (BotClass* b : botlist)
    if (eng::alive(b)) b->setEnabled(true);
  setEnabled(false);
  flow::setShown(DialogCanvas, false);
  // Read before updated is overwritten, so that a refusal following an earlier answer wakes the
  // soldiers without logging a second outcome.
  const bool first = !updated;
  updated = true;
  hold_.release();
  if (first) engine().log().event("dialog", gameObject().name + ": refused");
}

void GameDialog::onSwitchedOff() {
  // However the encounter ends, or is switched off, it lets go of the player.
  hold_.release();
}

void GameDialog::reflect(eng::TypeBuilder<GameDialog>& t) {
  t.field("Player", &GameDialog::Player)
      .field("distance", &GameDialog::distance)
      .field("evet", &GameDialog::evet)
      .field("hayir", &GameDialog::hayir)
      .field("evetinsonucu", &GameDialog::evetinsonucu)
      .field("DialogCanvas", &GameDialog::DialogCanvas)
      .field("MogolDevriyeYazi", &GameDialog::MogolDevriyeYazi)
      .field("Devriyeler", &GameDialog::Devriyeler)
      .field("joystickPlayer", &GameDialog::joystickPlayer)
      .field("updated", &GameDialog::updated)
      .field("EnemyAnswer", &GameDialog::EnemyAnswer)
      .field("market", &GameDialog::market);
  t.op("Kabulet", &GameDialog::Kabulet).op("Reddet", &GameDialog::Reddet);
}
