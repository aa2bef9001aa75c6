/*
 * Stops and restarts game time through the engine clock's timeScale, 0 for stopped and 1 for
 * running. Two separate reasons are kept: stopped_ for a pause the player asked for,
 * stoppedForPanel_ for an open watched panel. Devam and onFrame let time run again only when the
 * other reason is gone. Each frame handles the pause key first and then brings both flags into
 * line with what is on screen, while the button operations switch between the four screens through
 * showScreen.
 */
#include "flow/Duraklat.h"

#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "flow/KeyActions.h"
#include "flow/TusAtama.h"
#include "flow/loadlevel.h"
#include "flow/test.h"

namespace {
bool shownNow(const eng::GameObject* go) { return eng::alive(go) && go->activeInHierarchy(); }
void hide(eng::GameObject* go) {
  if (eng::alive(go)) go->setActive(false);
}
}  // namespace

bool Duraklat::inMenu() const { return tst && tst->Menulevel; }

bool Duraklat::paused() const {
  return shownNow(panel) || shownNow(ayarlar) || shownNow(kontroller) || shownNow(tuslar);
}

bool Duraklat::watchedOpen() const {
  for (const eng::GameObject* go : izlenen)
    if (shownNow(go)) return true;
  return false;
}

void Duraklat::onFrame(float) {
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  // A key pressed for the rebinding screen belongs to that screen. Without this test, binding a
  // new key could also toggle the pause in the same frame.
  const bool keyTaken = eng::alive(tusatama) && (tusatama->waiting() || tusatama->tookKeyThisFrame());
  if (in && !keyTaken && in->actionDown(actions::Pause.id, actions::Pause.fallback)) {
    if (paused()) Devam();
    else if (!inMenu()) Durdur();
  }
  if (inMenu()) return;
  // The resume button of the panel may have restored the speed on its own (okbuton).
  if (stopped_ && !paused() && engine().clock().timeScale != 0.0f) stopped_ = false;
  const bool open = watchedOpen();
  // With the pause already on, an opening panel claims nothing; once Devam clears stopped_, this
  // branch stops time again if the panel is still open.
  if (open && !stoppedForPanel_ && !stopped_) {
    stoppedForPanel_ = true;
    setTime(0.0f);
  } else if (!open && stoppedForPanel_) {
    stoppedForPanel_ = false;
    // A watched panel closed during a pause gives up its claim, but time stays at 0 until Devam.
    if (!stopped_) setTime(1.0f);
  }
}

void Duraklat::Durdur() {
  if (inMenu()) return;
  stopped_ = true;
  setTime(0.0f);
  showScreen(panel);
  engine().log().event("pause", "on");
}

void Duraklat::Devam() {
  hide(ayarlar);
  hide(kontroller);
  hide(tuslar);
  hide(panel);
  // In the main menu the screens still close, but neither the flag nor the game speed is touched.
  if (inMenu()) return;
  stopped_ = false;
  // A shop still open keeps the game stopped.
  if (!stoppedForPanel_) setTime(1.0f);
  engine().log().event("pause", "off");
}

void Duraklat::AyarlariAc() { showScreen(ayarlar); }
void Duraklat::KontrolleriAc() { showScreen(kontroller); }
void Duraklat::TuslariAc() { showScreen(tuslar); }
void Duraklat::Geri() { showScreen(panel); }

void Duraklat::showScreen(eng::GameObject* screen) {
  for (eng::GameObject* go : {panel, ayarlar, kontroller, tuslar})
    if (eng::alive(go)) go->setActive(go == screen);
}

void Duraklat::AnaMenu() {
  stopped_ = stoppedForPanel_ = false;
  setTime(1.0f);
  if (levelload) levelload->Anamenu();
  else engine().log().warn(gameObject().path() + ": no scene loader to reach the main menu");
}

void Duraklat::setTime(float scale) { engine().clock().timeScale = scale; }

void Duraklat::onDestroy() {
  // Game time belongs to the engine, not the scene: the next scene must not start stopped.
  if (stopped_ || stoppedForPanel_) setTime(1.0f);
}

void Duraklat::reflect(eng::TypeBuilder<Duraklat>& t) {
  t.field("panel", &Duraklat::panel)
      .field("ayarlar", &Duraklat::ayarlar)
      .field("kontroller", &Duraklat::kontroller)
      .field("tuslar", &Duraklat::tuslar)
      .field("izlenen", &Duraklat::izlenen)
      .field("tst", &Duraklat::tst)
      .field("levelload", &Duraklat::levelload)
      .field("tusatama", &Duraklat::tusatama);
  t.op("Durdur", &Duraklat::Durdur)
      .op("Devam", &Duraklat::Devam)
      .op("AyarlariAc", &Duraklat::AyarlariAc)
      .op("KontrolleriAc", &Duraklat::KontrolleriAc)
      .op("TuslariAc", &Duraklat::TuslariAc)
      .op("Geri", &Duraklat::Geri)
      .op("AnaMenu", &Duraklat::AnaMenu);
}
