/*
 * Polls the level manager's kill count and the winning count each frame and rewrites the label
 * only when one of them differs from what was last written.
 */
#include "flow/KillCounter.h"

#include <string>

#include "engine/Scene.h"
#include "engine/ui/Label.h"
#include "flow/test.h"

void KillCounter::reflect(eng::TypeBuilder<KillCounter>& t) { t.field("label", &KillCounter::label); }

void KillCounter::onCreate() {
  manager_ = scene().single<test>(true);
  if (!manager_) warnOnce("test", gameObject().path() + ": KillCounter finds no level manager; it shows nothing");
  if (!label) warnOnce("label", gameObject().path() + ": KillCounter has no label");
  show();
}

void KillCounter::onFrame(float) { show(); }

void KillCounter::show() {
  if (!manager_ || !eng::alive(label)) return;
  const int kills = manager_->EnemyCount;
  const int of = test::MaxEnemy;
  // Both remembered values start at -1, so a first count of 0 still differs and gets written.
  if (kills == shownKills_ && of == shownOf_) return;
  shownKills_ = kills;
  shownOf_ = of;
  label->setText(std::to_string(kills) + " / " + std::to_string(of));
}
