#pragma once
// The leader of a patrol. When the player comes near, the leader walks up to him; close by,
// the player is held still and a panel shows the patrol's demand with two answers: accepting
// gives up the weapons he carries and leaves the patrol in peace, refusing wakes the patrol's
// soldiers, who fight. Either answer ends the encounter for good. The level-exit character
// hands its own refusal over to Reddet.
#include <string>
#include <vector>

#include "dialog/PlayerHold.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {
class NavAgent;
namespace anim {
class StateMachine;
}
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace eng

class BotClass;
class JoystickPlayerExample;
class Market;

class GameDialog : public eng::Component {
 public:
  eng::Transform* Player = nullptr;
  // Distance from the leader to Player, measured every physics step.
  float distance = 0.0f;
  // The answer buttons as the level holds them; the answers are bound at creation.
  eng::ui::Button* evet = nullptr;
  eng::ui::Button* hayir = nullptr;
  // Switched off once the player has accepted.
  eng::ui::Button* evetinsonucu = nullptr;
  // The panel: child 0 the demand, child 1 the accept button, child 2 the refuse button.
  eng::GameObject* DialogCanvas = nullptr;
  eng::ui::Label* MogolDevriyeYazi = nullptr;
  // The patrol's soldiers, their behaviours switched off until a refusal.
  std::vector<eng::GameObject*> Devriyeler;
  eng::anim::StateMachine* animator = nullptr;
  // Carries the spear model the player gives up.
  JoystickPlayerExample* joystickPlayer = nullptr;
  // The player has answered.
  bool updated = false;
  // The patrol's demand.
  std::string EnemyAnswer;
  std::vector<BotClass*> botlist;
  GameDialog* gameDialog = nullptr;
  eng::NavAgent* agent = nullptr;
  // The carried and drawn weapon flags and the weapon models.
  Market* market = nullptr;

  // The leader notices the player inside this distance and meets him inside kMeet.
  static constexpr float kNotice = 10.8f;
  static constexpr float kMeet = 3.0f;
  // The leader closes this fraction of the horizontal distance each second.
  static constexpr float kWalkRate = 0.6f;
  // Fraction of the remaining turn made each physics step.
  static constexpr float kTurnRate = 0.09f;

  void onCreate() override;
  void onPhysicsStep(float dt) override;
  void onSwitchedOff() override;

  void Kabulet();
  void Reddet();

  static void reflect(eng::TypeBuilder<GameDialog>& t);

 private:
  void gatherPatrol();
  void disarm();

  bool gathered_ = false;
  PlayerHold hold_;
};
