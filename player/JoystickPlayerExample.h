#pragma once
// The player character's controller: stick or keyboard movement relative to the camera,
// health and the health bar, the death sequence, the level's spear targets, and the shared
// flags (statics) the rest of the game reads and writes.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "flow/Blackboard.h"

namespace eng {
class Body;
class BoxCollider;
class Camera;
class CharacterMover;
class SoundEmitter;
namespace anim {
class ClipPlayer;
class StateMachine;
}  // namespace anim
namespace ui {
class Button;
class Image;
class Label;
class Stick;
}  // namespace ui
}  // namespace eng

class animasyonlar;
class mycamera;
class Market;
class BotClass;

class JoystickPlayerExample : public eng::Component {
 public:
  // Health; 100 is a full bar. Not clamped: potions may raise it past 100, blades below 0.
  float anacan = 100.0f;
  eng::anim::StateMachine* aanim = nullptr;
  ::animasyonlar* animasyonlar = nullptr;
  // The camera's transform: its yaw is what "up" on the stick means.
  eng::Transform* ckamera = nullptr;
  eng::ui::Stick* vJoy = nullptr;
  eng::GameObject* anacanvas = nullptr;
  eng::GameObject* deadnacanvas = nullptr;
  eng::ui::Image* canimage = nullptr;
  eng::BoxCollider* boxCollider = nullptr;
  eng::SoundEmitter* gansesi = nullptr;
  eng::Camera* anacamera = nullptr;
  eng::CharacterMover* charactercontroller = nullptr;
  eng::GameObject* knife = nullptr;
  std::vector<eng::Body*> Mizrak2Rigidbody;
  mycamera* mycameras = nullptr;
  std::vector<eng::GameObject*> Mizrak2;
  // The living enemies spears can target.
  std::vector<eng::GameObject*> Hit;
  eng::GameObject* CurrentMG = nullptr;
  bool isPC = false;
  bool isAndroid = false;
  eng::Vec2 input{0.0f};
  int HealthMiss = 0;
  // Corpse template, copied where the player falls.
  eng::GameObject* object = nullptr;
  eng::SoundEmitter* anaolumses = nullptr;
  float walkSpeed = 2.0f;
  float turnSmoothTime = 0.2f;
  float turnSmoothVelocity = 0.0f;
  float speedSmoothTime = 0.1f;
  float speedSmoothVelocity = 0.0f;
  float currentSpeed = 0.0f;
  Market* market = nullptr;
  eng::ui::Button* drawbutton = nullptr;
  float Force = 10.0f;
  eng::Vec3 lookVector{0.0f};
  bool J_fuck = false;
  eng::ui::Label* mzuyari = nullptr;
  std::vector<eng::GameObject*> level6;
  std::vector<BotClass*> SitEtki;
  std::vector<BotClass*> PatrolEtki;
  eng::anim::ClipPlayer* animationG = nullptr;

  // The player's part of the shared blackboard, each static with its reset rules (flow/Blackboard.h).
  static inline eng::GameObject* Anacanvas_MZ = nullptr;
  static inline const blackboard::Shared<JoystickPlayerExample> Anacanvas_MZRules{
      Anacanvas_MZ, "JoystickPlayerExample::Anacanvas_MZ", blackboard::SceneEnd};
  static inline int Id = 0;
  static inline const blackboard::Shared<JoystickPlayerExample> IdRules{Id, "JoystickPlayerExample::Id",
                                                                        blackboard::Carried};
  static inline bool isFire = false;
  static inline const blackboard::Shared<JoystickPlayerExample> isFireRules{isFire, "JoystickPlayerExample::isFire",
                                                                            blackboard::Carried};
  static inline eng::Body* CurrentRig = nullptr;
  // A spear in flight cannot fly on into another scene.
  static inline const blackboard::Shared<JoystickPlayerExample> CurrentRigRules{
      CurrentRig, "JoystickPlayerExample::CurrentRig", blackboard::SceneEnd};
  // A dialog holds the player still: no input is read.
  static inline bool gamedialogjoys = false;
  static inline const blackboard::Shared<JoystickPlayerExample> gamedialogjoysRules{
      gamedialogjoys, "JoystickPlayerExample::gamedialogjoys", blackboard::LevelStart};
  static inline mycamera* staticCamera = nullptr;
  static inline const blackboard::Shared<JoystickPlayerExample> staticCameraRules{
      staticCamera, "JoystickPlayerExample::staticCamera", blackboard::SceneEnd};
  static inline eng::SoundEmitter* MZBloodSound = nullptr;
  static inline const blackboard::Shared<JoystickPlayerExample> MZBloodSoundRules{
      MZBloodSound, "JoystickPlayerExample::MZBloodSound", blackboard::SceneEnd};
  static inline int randomhit = 0;
  static inline const blackboard::Shared<JoystickPlayerExample> randomhitRules{
      randomhit, "JoystickPlayerExample::randomhit", blackboard::Carried};
  static inline bool j_fuck2 = false;
  static inline const blackboard::Shared<JoystickPlayerExample> j_fuck2Rules{j_fuck2, "JoystickPlayerExample::j_fuck2",
                                                                             blackboard::SceneEnd};

  void onCreate() override;
  void onPhysicsStep(float dt) override;
  void onFrame(float dt) override;

  // Shows anacan on the health bar.
  void ControlCanMarket();
  // One blade hit: the hurt sound, HealthMiss off the health, the bar updated.
  void playerdamage();
  // The death sequence; ikisaniye follows 2 s later.
  void playerdie();
  // Shows the death screen and stops the controller.
  void ikisaniye();
  // Plays the gate clip.
  void Gate();

  // The spear throw. Mzanimation starts the throw animation and answers whether it started
  // (with no spare spear it warns instead, and saniye hides the warning 2 s later). The clip's
  // events take a spear in hand (MzEvent, which starts m_mizrak: the aim and, 0.25 s later, the
  // release MZ) and hide the hand spear (Mzevent_knifefalse); Invoke_ shows the hand spear again
  // after a release while spares remain.
  bool Mzanimation();
  void saniye();
  void MzEvent();
  void Mzevent_knifefalse();
  eng::Routine m_mizrak();
  void MZ();
  void Invoke_();

  // Where a throw stands; a new one starts only from Ready.
  enum class Throw { Ready, WoundUp, Taken, Flying, Settling };
  Throw throwState() const { return throw_; }
  // The spear has struck an enemy, whose presentation now runs.
  void spearCaught();
  // The spear touched the scenery or the player: it stops where it is.
  void spearStopped();
  // The spear has done its work (a kill settled, or a miss handed back): the attack button, the
  // HUD and the orbit camera come back and the next throw may start.
  void spearDone();
  // What a spear's end gives back, player or none: the HUD, the attack button, the orbit camera.
  static void handBack();
  // The current spear target, drawn again when Id no longer designates a living one; none when
  // no target is left.
  eng::GameObject* spearTarget();
  // A target leaves the list (killed by melee): Id keeps designating the same target, or a new
  // one is drawn when it was the one that left.
  void dropTarget(eng::GameObject* target);

  bool dead() const { return dead_; }

  static void reflect(eng::TypeBuilder<JoystickPlayerExample>& t);

 private:
  void readInput();
  void walk(eng::Vec2 dir, float dt);
  void setLocomotion(eng::Vec2 dir, float dt);
  bool attackKeyPressed();
  void attack();
  void holdStill();
  // The last stage of the physics step: the spear in flight turns and homes in on its target.
  void steerSpear();
  // Gives up the throw: a spear taken but not released goes back unspent, one in flight stops
  // where it is, and the view, the HUD and the attack button come back.
  void cancelThrow(const char* why);
  eng::Routine windUp();
  // A reference that is set and not destroyed; a missing one is reported once per field, so
  // a broken level is reported, not spammed, and what needs it is skipped.
  template <class T> bool present(T* reference, std::string_view field) {
    if (reference && eng::alive(reference)) return true;
    reportMissing(field);
    return false;
  }
  void reportMissing(std::string_view field);
  // What the controller's warnings start with.
  std::string who() const;

  bool dead_ = false;
  Throw throw_ = Throw::Ready;
  long throws_ = 0;
  bool attackPending_ = false;
  long attackFrame_ = -1;
};
