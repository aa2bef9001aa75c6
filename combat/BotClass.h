#pragma once
// The enemy soldier: its starting posture (idle, seated with a cup, talking, on patrol), the
// chase and the strike, the two ragdoll deaths, the camera turns of the finisher and of the
// spear kill, and the release of level 6's second wave.
//
// Its work is split over three files:
//   BotClass.cpp        creation, the physics step (chase, strike, the too-close flag), the
//                       blade switches and getting up
//   BotClassDeath.cpp   the floating and falling ragdolls, the freeze, the finisher show
//   BotClassSpear.cpp   the spear kill, the camera turns and the second wave
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "flow/Blackboard.h"

namespace eng {
class Body;
class BoxCollider;
class CapsuleCollider;
class Collider;
class NavAgent;
namespace anim {
class StateMachine;
}  // namespace anim
}  // namespace eng

class BotClassScene;
class JoystickPlayerExample;
struct SpearThrow;
class Tutorial;
class mycamera;

class BotClass : public eng::Component {
 public:
  // Taken at creation: the soldier's own body, capsule, state machine and agent.
  eng::Body* m_rigidbody = nullptr;
  eng::CapsuleCollider* BodyCollider = nullptr;
  eng::anim::StateMachine* animator = nullptr;
  // Every collider and body in the soldier's hierarchy, its own included (the ragdoll bones).
  std::vector<eng::Collider*> colliders;
  std::vector<eng::Body*> rigidbodys;
  // Alive while at least 1.
  int health = 100;
  // The player character: the chase target. Cleared at death.
  eng::Transform* Target = nullptr;
  // The main camera object, which carries the orbit camera.
  eng::GameObject* maincamera = nullptr;
  // The player's state machine ("animspeed" goes back to 1.15 when a finisher ends).
  eng::anim::StateMachine* Refanimatorpp = nullptr;
  eng::NavAgent* agent = nullptr;
  // The two spear-catch volumes on the hips.
  eng::Collider* HIPScol = nullptr;
  eng::Collider* HIPScol1 = nullptr;
  // The orbit camera on maincamera; switched off while a kill is shown.
  ::mycamera* mycamera = nullptr;
  // The player controller: the spear targets Hit, the second wave level6, the gate clip.
  JoystickPlayerExample* JPE = nullptr;
  // Spear targets left in the level.
  static inline int ListCountCont = 0;
  // The player controller of each level counts the targets again.
  static inline const blackboard::Shared<BotClass> ListCountContRules{ListCountCont, "BotClass::ListCountCont",
                                                                      blackboard::Carried};
  // The blade volume that hurts the player; may be absent.
  eng::BoxCollider* swordcollider = nullptr;
  bool isPatrol = false;
  // Chase radius.
  float MaxDistance = 0.0f;
  // Last measured distance to Target.
  float distance = 0.0f;
  bool isSlow = false;
  bool isTalk = false;
  bool isSit = false;
  // The cup held while seated, and the hand that holds it.
  eng::Transform* Bardak = nullptr;
  eng::Transform* righthand = nullptr;
  // The blade model, hidden while seated.
  eng::GameObject* EnemySword = nullptr;
  // Requests: the falling ragdoll, the floating ragdoll.
  bool gravity = false;
  bool notgravity = false;
  // The player controller on Target: gives the player's health.
  JoystickPlayerExample* example = nullptr;

  void onBeforeCreate() override;
  void onCreate() override;
  void onPhysicsStep(float dt) override;

  // The strike timer: "Attack" falls 1.9 s after it starts.
  eng::Routine func();
  // Blade switches, called by the strike clip's events.
  void AttackEnemyEnable();
  void AttackEnemyDisable();
  // The seated soldier gets up: drops the cup where it is and shows its blade.
  void AnyState();
  // The finisher: floats now, ends 11 s later with Finish.
  void cinematic();
  void Finish();
  void gravitydebug();
  // The ragdoll steps, each doing its work only while its request stands and the soldier is dead.
  void health_not_gravity();
  void health_gravity();
  // Freezes the fallen body where it lies.
  void titremecontrlgravity();
  // Turns the main camera about the pivot bone of `soldier`, 18 degrees a second.
  void CameraStaticRotateWeapon(eng::Transform* soldier);
  // Circles the camera about the current spear target's pivot bone, 2 degrees a second.
  void CameraStaticRotateMZ();
  // The spear struck this soldier; and, after the presentation, its end.
  void ozellestirilebilir0();
  void ozellestirebilir();
  // Releases level 6's second wave (once).
  void Level6Control();

  // Alive while health is at least 1.
  bool living() const { return health >= 1; }
  // The bone the camera turns revolve about: child 3 of child 3; null when the rig lacks it.
  static eng::Transform* pivotBone(eng::Transform* soldier);

  static void reflect(eng::TypeBuilder<BotClass>& t);

 private:
  void chase();
  // What every ragdoll step does once per death: the soldier leaves the reach list, and a
  // melee kill of the last first-wave target releases the second wave.
  void noteDeath();
  // Every collider of the hierarchy on except the ones a corpse must not have: its living body
  // volume, its blade and its spear catches.
  void ragdollColliders();
  // A body of his ragdoll, one of his bones: not his root, nor what has left his hierarchy (the
  // cup a seated soldier let go of when he stood, which lies or falls on its own).
  bool ragdollBone(const eng::Body* b) const;
  void leaveReachList();
  // One step's backward push of a falling death.
  void pushBack();
  void orbitCamera(bool on);
  // JPE is set; warns once when it is not.
  bool playerLists();
  // The player's spear throw, through JPE or the scene's player; null without a player.
  SpearThrow* spearThrow() const;
  // One warning per missing reference ("Field: consequence").
  void warnMissing(const char* what);

  // The chase's two parameters, written or read every step: found by name once per machine. A
  // machine without them as bools keeps the calls by name, and their warnings.
  void findParameters();
  void setFollowing(bool on);
  bool isStriking();
  const void* parametersOf_ = nullptr;
  int following_ = -1;
  int attack_ = -1;
  // The soldiers' scene module, taken at creation.
  BotClassScene& share();
  BotClassScene* share_ = nullptr;

  eng::RoutineId strikeTimer_ = 0;
  // The scene's first-run lesson, if it has one: while it runs nobody comes for the player.
  const Tutorial* lesson_ = nullptr;
  bool deathNoted_ = false;
};
