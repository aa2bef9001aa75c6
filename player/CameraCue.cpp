/*
 * Settles at creation whether the hint is shown, then watches the pad on physics steps until its
 * first non-zero input hides the hint and disables the component.
 */
#include "player/CameraCue.h"

#include "engine/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"
#include "player/controlpad.h"

void CameraCue::reflect(eng::TypeBuilder<CameraCue>& t) {
  t.field("isAndroid", &CameraCue::isAndroid).field("cue", &CameraCue::cue).field("pad", &CameraCue::pad);
}

void CameraCue::onCreate() {
  const eng::Prefs* prefs = flow::store(*this);
  // Without a store the run counts as a first one, so the cue errs towards being shown.
  const bool firstRun = !prefs || !prefs->hasKey(keys::Tutorial);
  const bool shown = isAndroid && firstRun && eng::alive(cue);
  if (eng::alive(cue)) cue->setActive(shown);
  // Nothing more to watch.
  if (!shown) setEnabled(false);
}

void CameraCue::onPhysicsStep(float) {
  // The first drag on the pad: the player has found it.
  if (!eng::alive(pad) || pad->Inputvector() == eng::Vec2(0.0f)) return;
  if (eng::alive(cue)) cue->setActive(false);
  setEnabled(false);
}
