/*
 * Turns requests to continue, restart, leave or advance into a build index and passes it to
 * goTo(), the one place that calls the scene loader. Restart, Anamenu and Load_level first
 * announce the departure to the blackboard and draw the curtain; Load_level also lets a routine
 * wait before loading.
 */
#include "flow/loadlevel.h"

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenes/SceneLoader.h"
#include "flow/Blackboard.h"
#include "flow/LevelRules.h"
#include "flow/SaveKeys.h"
#include "flow/SingletonAlpha.h"
#include "flow/Store.h"
#include "flow/test.h"

void loadlevel::onCreate() {
  // Copied before the next line replaces the configured index with the active scene's.
  stindex = index;
  index = activeIndex();
  if (!tst) engine().log().warn(gameObject().path() + ": no level manager; telling the menu by the build index");
  const bool menu = tst ? tst->Menulevel != nullptr : !flow::isGameLevel(index);
  // Only a playable level is worth continuing from: a scene outside the build table must not
  // overwrite the player's progress.
  if (!menu && flow::isGameLevel(index))
    if (eng::Prefs* prefs = flow::store(*this)) prefs->setInt(keys::Level, index);
}

void loadlevel::Save() {
  std::optional<int> stored;
  if (eng::Prefs* prefs = flow::store(*this); prefs && prefs->hasKey(keys::Level)) stored = prefs->getInt(keys::Level);
  // With nothing stored, LevelWhenAbsent is used directly; a stored value passes through
  // continueIndex, and a changed result is logged below.
  const int target = stored ? flow::continueIndex(stored) : keys::LevelWhenAbsent;
  if (stored && target != *stored)
    engine().log().warn("stored level " + std::to_string(*stored) + " is not a level; continuing from " +
                        std::to_string(target));
  goTo(target);
}

void loadlevel::Restart() {
  blackboard::leaving();
  fadeIn();
  goTo(activeIndex());
}

void loadlevel::Anamenu() {
  blackboard::leaving();
  fadeIn();
  goTo(flow::kMainMenu);
}

void loadlevel::Load_level() {
  index = activeIndex() + 1;
  blackboard::leaving();
  fadeIn();
  startRoutine(Load_Progress());
}

int loadlevel::NextScene() {
  index = activeIndex() + 1;
  return index;
}

eng::Routine loadlevel::Load_Progress() {
  // Gives the curtain 0.4 of its 0.5 seconds to close. `index` is read after the wait: from active
  // scene 2, Load_level has set it to 3.
  co_await eng::wait(0.4f);
  goTo(index);
}

int loadlevel::activeIndex() {
  // The qualifier is needed because the field `scene` hides the inherited method of that name.
  scene = &Component::scene();
  return scene->buildIndex();
}

void loadlevel::fadeIn() {
  if (alpha) alpha->SetVisible();
}

void loadlevel::goTo(int buildIndex) {
  eng::SceneLoader* loader = engine().service<eng::SceneLoader>();
  if (!loader) {
    engine().log().warn("no scene loader: build index " + std::to_string(buildIndex) + " cannot be loaded");
    return;
  }
  const int target = flow::destinationIndex(buildIndex, loader->table().size());
  if (target != buildIndex)
    engine().log().warn("there is no level with build index " + std::to_string(buildIndex) +
                        "; going to the main menu");
  // A failed load falls back to the main menu, unless that was the target already; if neither
  // loads, the curtain is cleared so that this scene stays visible.
  if (loader->load(target)) return;
  // A level that does not load must not leave the player under the curtain of this scene.
  if (target != flow::kMainMenu && loader->load(flow::kMainMenu)) return;
  if (alpha) alpha->SetHidden();
}

void loadlevel::reflect(eng::TypeBuilder<loadlevel>& t) {
  t.field("index", &loadlevel::index).field("tst", &loadlevel::tst).field("alpha", &loadlevel::alpha);
  t.op("Save", &loadlevel::Save)
      .op("Restart", &loadlevel::Restart)
      .op("Anamenu", &loadlevel::Anamenu)
      .op("Load_level", &loadlevel::Load_level);
}
