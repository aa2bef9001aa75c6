#pragma once
// The level manager: the player's gold, the kills of this level, the end-of-level panel
// (won, or the quest failed), the graphics presets, the gold grants and the click sound of
// the listed buttons. One lives in every scene, the main menu included.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "flow/Blackboard.h"

namespace eng {
class GraphicsQuality;
class SoundEmitter;
namespace ui {
class Label;
}
}  // namespace eng

class loadlevel;
class Quest;

class test : public eng::Component {
 public:
  // Set only in the main menu: how the menu is told from a game level.
  eng::GameObject* Menulevel = nullptr;
  loadlevel* levelload = nullptr;
  eng::ui::Label* Gold = nullptr;
  int altin = 0;
  eng::ui::Button* lowqualtity = nullptr;
  eng::ui::Button* mediumquality = nullptr;
  eng::ui::Button* highquality = nullptr;
  // The engine's quality levels, taken at creation.
  eng::GraphicsQuality* qualitysettings = nullptr;
  std::string low;
  std::string Medium;
  std::string High;
  // The message panel of the gold grants, its line and its icon.
  eng::GameObject* anaimage = nullptr;
  eng::ui::Label* Errortext = nullptr;
  eng::ui::Image* imagesymbol = nullptr;
  eng::ui::Sprite warningimage;
  eng::ui::Sprite succesimage;
  std::vector<eng::ui::Button*> butonclick;
  eng::SoundEmitter* butonclicksound = nullptr;
  int EnemyCount = 0;
  // Its panel doubles as the end-of-level panel.
  Quest* quest = nullptr;
  std::string questend;
  std::string titleend;

  // Kills that win the level; the player controller sets it for each level.
  static inline int MaxEnemy = 0;
  // Each level's player controller sets it again.
  static inline const blackboard::Shared<test> MaxEnemyRules{MaxEnemy, "test::MaxEnemy", blackboard::Carried};
  // The quest has failed (a villager was struck).
  static inline bool NonSucess = false;
  // A failed quest belongs to the scene it failed in: carried on, it would turn the next level's end into a failure.
  static inline const blackboard::Shared<test> NonSucessRules{NonSucess, "test::NonSucess", blackboard::LevelStart};

  void onCreate() override;

  void EnemyNumber();
  void WaitsLevel();
  void nonsucces();
  void RewardedWinn();
  void GoldAdd1000coins();
  void GoldAdd5000coins();
  void GoldAdd10000coins();
  void goldaddmanyfailed();
  void disablelogpanel();
  void Lat();
  void lowqualityfunc();
  void Mediumqualityfunc();
  void Highqualityfunc();

  // The level-won panel has been shown: what happens after it (a villager struck on the way
  // out) changes nothing.
  bool won() const { return won_; }

  static void reflect(eng::TypeBuilder<test>& t);

 private:
  void changeGold(int amount);
  void showGold();
  void grantGold(int amount);
  void applyQuality(std::string_view preset, bool store);
  // The end-of-level button gets exactly one action of ours, whatever ran before.
  void setAction(eng::GameObject* panel, const std::string& label, void (loadlevel::*action)());

  // Shown when the quest has failed; texts of the scene.
  std::string Title_;
  std::string Quest_;
  // This level was lost; a later win does not undo that.
  bool failed_ = false;
  bool won_ = false;
  eng::ui::Button* actionButton_ = nullptr;
  eng::ui::Button::ListenerId actionListener_ = 0;
};
