#pragma once
// Someone the player can talk to. Standing near, the player finds the talk button awake and
// beckoning; pressed, it opens a conversation stepped through with a next button, the
// player's lines on the left and the other's beside them. Its last line ends the level.
#include <string>

#include "dialog/DialogLines.h"
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {
namespace anim {
class ClipPlayer;
}
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace eng

class loadlevel;
class test;

class Talk : public eng::Component {
 public:
  // Its child 1 holds the beckoning animation.
  eng::ui::Button* talkbtn = nullptr;
  // The player's lines 0..4 and the other party's 0..2; a level holding fewer is refused at load.
  dialog::Lines<5> bizspeak;
  dialog::Lines<3> karsispeak;
  eng::anim::ClipPlayer* animat = nullptr;
  // The conversation: 0 the other party's line, 1 the player's side (0 next button, 1 his line).
  eng::GameObject* DialogPanel = nullptr;
  eng::GameObject* LeftPanel = nullptr;
  eng::ui::Label* NearText = nullptr;
  eng::ui::Label* BizText = nullptr;
  // The conversation has been opened.
  bool isClick = false;
  // The prompt hidden when the conversation opens.
  eng::GameObject* KonusCanvas = nullptr;
  // Step counter; the steps below count from -1.
  int i = -1;
  eng::GameObject* gorevpanel = nullptr;
  std::string title;
  std::string middletext;
  ::loadlevel* loadlevel = nullptr;
  // Told when the conversation ends.
  test* tst = nullptr;

  // The buttons are bound this long after the level starts.
  static constexpr float kBindAfter = 2.0f;
  // The level ends this long after the last line.
  static constexpr float kEndAfter = 0.2f;

  void onCreate() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

  void Invoke1();
  void Talks();
  void OnNextText();
  void waiting();

  static void reflect(eng::TypeBuilder<Talk>& t);

 private:
  void beckon(bool on);

  bool looked_ = false;
};
