#pragma once
// A character who stands by a level's exit and holds the player in a short exchange with two
// answers. Agreeing three times wins: after a pause the quest-success panel offers the next
// level. Refusing, or agreeing at the wrong moment, closes the exchange and turns the linked
// patrol on the player. The texts are the level's; this holds only their order.
#include <string>
#include <vector>

#include "dialog/DialogLines.h"
#include "dialog/PlayerHold.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {
class Scene;
struct SphereCollider;
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace eng

class GameDialog;
class JoystickPlayerExample;
class loadlevel;

class GameDialog2 : public eng::Component {
 public:
  JoystickPlayerExample* tst = nullptr;
  // The patrol a refusal hands over to.
  GameDialog* gameDialog = nullptr;
  ::loadlevel* loadlevel = nullptr;
  // The active scene and the next build index, taken when the quest succeeds.
  eng::Scene* scene = nullptr;
  int index = 0;
  // Body and title of the quest-success panel.
  std::string aciklama;
  std::string baslik;
  eng::ui::Button* Sonrakilevel = nullptr;
  // The quest-success panel: 0 title, 2 body, 3 next-level button (its label child 0).
  eng::GameObject* AnaYaziPanel = nullptr;
  // The exchange: 0 the character's line, 1 and 2 the answer buttons (labels child 0).
  eng::GameObject* DialogPanel = nullptr;
  // The character's lines 0..5 and the two buttons' labels 0..3, by step; a level holding
  // fewer than the exchange can reach is refused at load.
  dialog::Lines<6> EnemyAnswer;
  dialog::Lines<4> ButonEvet;
  dialog::Lines<4> ButonHayir;
  eng::SphereCollider* sphere = nullptr;
  eng::ui::Label* text1 = nullptr;
  eng::ui::Label* text2 = nullptr;
  eng::ui::Label* enemytext = nullptr;
  eng::ui::Button* buton1 = nullptr;
  eng::ui::Button* buton2 = nullptr;
  // Step counters of the first and the second button.
  int i = 1;
  int s = 1;

  // The pause between the closing line and what follows it.
  static constexpr float kClosingPause = 2.0f;

  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;
  void onSwitchedOff() override;

  void Cevap();
  void Cevap2();
  void Red();
  void QuestSuccess();
  void NextLevel();

  static void reflect(eng::TypeBuilder<GameDialog2>& t);

 private:
  void say(int line, const std::string& yes, const std::string& no);
  // The closing line with both buttons dead, then `next` after the pause.
  void close(int line, const char* next);
  void refuse();

  bool bound_ = false;
  // Success or refusal: the exchange never opens again.
  bool ended_ = false;
  PlayerHold hold_;
  bool successBound_ = false;
};
