#pragma once
// The HUD's kill counter: "kills / kills that win", the level manager's count of the level's
// kills against MaxEnemy, written into its label whenever either changes.
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng::ui {
class Label;
}
class test;

class KillCounter : public eng::Component {
 public:
  // Where the count is shown.
  eng::ui::Label* label = nullptr;

  void onCreate() override;
  void onFrame(float dt) override;

  static void reflect(eng::TypeBuilder<KillCounter>& t);

 private:
  void show();
  const test* manager_ = nullptr;
  int shownKills_ = -1;
  int shownOf_ = -1;
};
