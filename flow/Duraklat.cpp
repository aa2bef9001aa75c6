/*
 * Turns the pause key into steps between screens and holds game time while a pause or a watched
 * panel is open. No flag records the pause: paused() reads it from which of four screens are
 * showing, so onFrame can release the hold however they were closed. Outside the menu each onFrame
 * ends by matching the panels' holds to what is shown. Once leave() has set leaving_, no hold is
 * taken again.
 */
#include "flow/Duraklat.h"

#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "engine/ui/Button.h"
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
  // A key pressed for a rebinding must not also pause or go back. tookKeyThisFrame() covers the
  // frame in which the key was taken, when waiting() may already be false.
  const bool keyTaken = eng::alive(tusatama) && (tusatama->waiting() || tusatama->tookKeyThisFrame());
  if (in && !keyTaken && in->actionDown(actions::Pause.id, actions::Pause.fallback)) {
    // One press does one thing: step back, else close a panel, else pause. In the menu the first
    // two still work.
    if (paused()) back();
    else if (!closeOpenPanel() && !inMenu()) Durdur();
  }
  if (inMenu()) return;
  // Once its screens are all closed, whoever closed them, the pause is over.
  if (!paused()) endPause();
  watchPanels();
}

void Duraklat::watchPanels() {
  for (eng::GameObject* go : izlenen) {
    if (!eng::alive(go)) continue;
    const bool stop = shownNow(go) && !leaving_;
    // Acts only when the wanted state and the held state differ, so an open panel is held once,
    // not once a frame. Holds go by object name, so watched panels need names of their own, none
    // equal to kPauseHold.
    if (stop != holdsTime(go->name)) {
      if (stop) holdTime(go->name);
      else releaseTime(go->name);
    }
  }
}

void Duraklat::back() {
  if (shownNow(panel)) Devam();
  else Geri();
}

bool Duraklat::closeOpenPanel() {
  for (eng::ui::Button* close : kapatlar)
    if (eng::alive(close) && close->usable()) return close->click();
  return false;
}

void Duraklat::Durdur() {
  if (inMenu() || leaving_) return;
  // The hold lasts only while a screen shows: if the panel cannot be shown, the next check in
  // onFrame releases it.
  holdTime(kPauseHold);
  showScreen(panel);
  engine().log().event("pause", "on");
}

void Duraklat::Devam() {
  hide(ayarlar);
  hide(kontroller);
  hide(tuslar);
  hide(panel);
  if (inMenu()) return;
  // Only the pause ends: a shop still open keeps the game stopped.
  endPause();
  engine().log().event("pause", "off");
}

void Duraklat::endPause() { releaseTime(kPauseHold); }

void Duraklat::leave() {
  // Set before watchPanels, which then counts every panel as not stopping time and releases its
  // hold.
  leaving_ = true;
  endPause();
  watchPanels();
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
  if (!levelload) {
    engine().log().warn(gameObject().path() + ": no scene loader to reach the main menu");
    return;
  }
  // Runs only once a loader is known, so a failed attempt leaves the pause as it was.
  leave();
  levelload->Anamenu();
}

void Duraklat::reflect(eng::TypeBuilder<Duraklat>& t) {
  t.field("panel", &Duraklat::panel)
      .field("ayarlar", &Duraklat::ayarlar)
      .field("kontroller", &Duraklat::kontroller)
      .field("tuslar", &Duraklat::tuslar)
      .field("izlenen", &Duraklat::izlenen)
      .field("kapatlar", &Duraklat::kapatlar)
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
