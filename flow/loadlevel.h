#pragma once
// Moves the game between scenes: continue from the stored level, restart, the main menu, the
// next level. Records the reached level whenever a game level starts.
#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "flow/Blackboard.h"

class test;
class SingletonAlpha;

class loadlevel : public eng::Component {
 public:
  // Build index: the active scene's at creation, the next scene's after Load_level or NextScene.
  int index = 0;
  // The active scene, refreshed by each operation that needs its build index.
  eng::Scene* scene = nullptr;
  test* tst = nullptr;
  // The configured index, copied at creation.
  static inline int stindex = 0;
  static inline const blackboard::Shared<loadlevel> stindexRules{stindex, "loadlevel::stindex", blackboard::Carried};
  SingletonAlpha* alpha = nullptr;

  void onCreate() override;

  void Save();
  void Restart();
  void Anamenu();
  void Load_level();
  // The build index after the active one; loads nothing.
  int NextScene();
  eng::Routine Load_Progress();

  static void reflect(eng::TypeBuilder<loadlevel>& t);

 private:
  int activeIndex();
  void fadeIn();
  // Hands a build index to the scene loader; an index that is not a scene goes to the menu.
  void goTo(int buildIndex);
};
