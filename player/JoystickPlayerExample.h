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
#include "player/SpearThrow.h"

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
  // The spear shown in the hand while there is one to throw.
  eng::GameObject* knife = nullptr;
  mycamera* mycameras = nullptr;
  // The living enemies spears can target.
  std::vector<eng::GameObject*> Hit;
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
  // How hard the thrown spear is steered at its target.
  float Force = 10.0f;
  // The warning shown when no spear is left to throw.
  eng::ui::Label* mzuyari = nullptr;
  std::vector<eng::GameObject*> level6;
  std::vector<BotClass*> SitEtki;
  std::vector<BotClass*> PatrolEtki;
  eng::anim::ClipPlayer* animationG = nullptr;

  // The player's part of the shared blackboard, each static with its reset rules (flow/Blackboard.h).
  static inline eng::GameObject* Anacanvas_MZ = nullptr;
  static inline const blackboard::Shared<JoystickPlayerExample> Anacanvas_MZRules{
      Anacanvas_MZ, "JoystickPlayerExample::Anacanvas_MZ", blackboard::SceneEnd};
  // A spear has been taken in hand in this run: from then on the soldiers keep their spear catches on.
  static inline bool isFire = false;
  static inline const blackboard::Shared<JoystickPlayerExample> isFireRules{isFire, "JoystickPlayerExample::isFire",
                                                                            blackboard::Carried};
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

  // The level's spear throw: its phase, target, kill presentation, the spear thrown and the spares.
  SpearThrow spear;
  using Phase = SpearThrow::Phase;
  // Whether `struck` is the thrown spear, in flight and steered: only it is caught or stopped.
  bool catches(const eng::GameObject& struck) const;
  // The spear has struck an enemy, whose kill is now shown and waits to be settled.
  void spearCaught();
  // The spear touched the scenery or the player: it stops where it is.
  void spearStopped();
  // The one place a throw ends: once the spear has done its work (a kill settled, a miss, a throw
  // given up) the HUD, the attack button and the orbit camera come back to the player, the camera
  // leaves the spear it rode, and the next throw may start.
  void handBack();
  // The current spear target, drawn again when spear.target no longer designates a living one;
  // none when no target is left.
  eng::GameObject* spearTarget();
  // A target leaves the list (killed by melee): spear.target keeps designating the same target,
  // or a new one is drawn when it was the one that left.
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
  bool attackPending_ = false;
  long attackFrame_ = -1;
};
