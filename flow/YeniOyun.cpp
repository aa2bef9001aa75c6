/*
 * Decides between asking and starting a new game. Starting goes through the options panel's
 * anamenubuton; Vazgec only hides the question.
 */
#include "flow/YeniOyun.h"

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"
#include "flow/ortapanel.h"

void YeniOyun::Sor() {
  const eng::Prefs* prefs = flow::store(*this);
  // All three must hold to ask: without a store, a stored level or a live question object, the
  // game starts directly.
  if (prefs && prefs->hasKey(keys::Level) && eng::alive(onay)) {
    onay->setActive(true);
    engine().log().event("panel", "new game: confirm");
    return;
  }
  if (panel) panel->anamenubuton();
  else engine().log().warn(gameObject().path() + ": no options panel to start the first level with");
}

void YeniOyun::Vazgec() {
  if (eng::alive(onay)) onay->setActive(false);
}

void YeniOyun::reflect(eng::TypeBuilder<YeniOyun>& t) {
  t.field("onay", &YeniOyun::onay).field("panel", &YeniOyun::panel);
  t.op("Sor", &YeniOyun::Sor).op("Vazgec", &YeniOyun::Vazgec);
}
