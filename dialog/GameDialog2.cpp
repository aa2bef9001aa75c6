/*
 * Steps an exchange with two counters, i for the first button and s for the second, from the
 * player's entry into the sphere to either QuestSuccess or refuse. Cevap moves both counters on,
 * Cevap2 refuses or opens one side branch, and say puts the texts of a step on the panel. Endings
 * with a last line go through close, which schedules the follow-up by its operation name. Both
 * close and refuse set ended_, after which the trigger and the two answers do nothing.
 */
#include "dialog/GameDialog2.h"

#include "dialog/GameDialog.h"
#include "engine/Engine.h"
#include "engine/physics/Colliders.h"
#include "engine/text/Shown.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/PanelChildren.h"
#include "flow/loadlevel.h"
#include "player/JoystickPlayerExample.h"

namespace {
// Children of the dialog panel.
constexpr int kLine = 0;
constexpr int kYes = 1;
constexpr int kNo = 2;
// Children of the quest-success panel.
constexpr int kTitle = 0;
constexpr int kBody = 2;
constexpr int kNext = 3;
// What the answer buttons say while the closing line shows.
constexpr const char* kNoAnswer = "----";

void setText(eng::ui::Label* label, const std::string& text) {
  if (label) label->setText(text);
}
// A button's text is child 0 of the button, itself a child of the panel. A missing button gives
// null, which setText accepts.
eng::ui::Label* labelOf(eng::GameObject* panel, int index) {
  eng::GameObject* child = flow::panelChild(panel, index);
  return child ? flow::panelLabel(child, 0) : nullptr;
}
}  // namespace

void GameDialog2::onCreate() {
  sphere = gameObject().component<eng::SphereCollider>();
  enemytext = flow::panelLabel(DialogPanel, kLine);
  text1 = labelOf(DialogPanel, kYes);
  text2 = labelOf(DialogPanel, kNo);
  buton1 = flow::panelButton(DialogPanel, kYes);
  buton2 = flow::panelButton(DialogPanel, kNo);
  i = 1;
  s = 1;
  const std::string& me = gameObject().path();
  if (!sphere) engine().log().warn(me + ": GameDialog2 has no SphereCollider; the player is never met");
  if (EnemyAnswer.size() < EnemyAnswer.kMin || ButonEvet.size() < ButonEvet.kMin || ButonHayir.size() < ButonHayir.kMin)
    engine().log().warn(
        me + ": GameDialog2 lacks its lines (EnemyAnswer, ButonEvet, ButonHayir); the missing ones stay empty");
}

void GameDialog2::onTriggerEnter(eng::Collider& other) {
  if (ended_ || !other.gameObject().compareTag("viking")) return;
  hold_.take();
  flow::setShown(DialogPanel, true);
  say(0, ButonEvet.line(0), ButonHayir.line(0));
  engine().log().event("panel", "exchange: " + EnemyAnswer.line(0));
  // However often the player comes back, one click is one step.
  if (bound_) return;
  bound_ = true;
  if (buton1) buton1->addListener(this, [this] { Cevap(); });
  if (buton2) buton2->addListener(this, [this] { Cevap2(); });
}

void GameDialog2::onTriggerExit(eng::Collider& other) {
  // Once the exchange has ended its sphere is off; the closing line stays through the pause.
  if (ended_ || !other.gameObject().compareTag("viking")) return;
  flow::setShown(DialogPanel, false);
  hold_.release();
}

void GameDialog2::Cevap() {
  // Once ended, no answer changes the outcome (a won exchange waits at i = 4, which would
  // otherwise read as the slow loss).
  if (ended_) return;
  switch (i) {
    case 1:
    case 2:
      say(i, ButonEvet.line(i), ButonHayir.line(i));
      ++i;
      // Keeps s level with i, so that Cevap2 can tell how many agreements came before: it refuses
      // outright at 1 and 2 and branches at 3.
      ++s;
      break;
    case 3:
      i = 4;
      close(3, "QuestSuccess");
      break;
    case 4:
      i = 5;
      close(5, "Red");
      break;
    default: break;
  }
}

void GameDialog2::Cevap2() {
  if (ended_) return;
  switch (s) {
    case 1:
    case 2: refuse(); break;
    case 3:
      // Two agreements and then the second button take i and s from 3 to 4. From there the first
      // button loses slowly through close, and the second refuses at once.
      ++i;
      s = 4;
      say(4, ButonEvet.line(3), ButonHayir.line(3));
      break;
    case 4:
      s = 5;
      refuse();
      break;
    default: break;
  }
}

void GameDialog2::say(int line, const std::string& yes, const std::string& no) {
  setText(enemytext, EnemyAnswer.line(line));
  setText(text1, yes);
  setText(text2, no);
}

// Leaves the hold in place, so the player stays held through the pause until QuestSuccess or
// refuse releases him. The name in next must be one registered in reflect; for an unknown one
// invoke logs an error and schedules nothing.
void GameDialog2::close(int line, const char* next) {
  say(line, kNoAnswer, kNoAnswer);
  if (buton1) buton1->setInteractable(false);
  if (buton2) buton2->setInteractable(false);
  if (sphere) sphere->setEnabled(false);
  ended_ = true;
  invoke(next, kClosingPause);
}

// Gives the private refuse a name that invoke can find.
void GameDialog2::Red() { refuse(); }

// Has no check of ended_, because the slow loss arrives here through Red after close has already
// set it.
void GameDialog2::refuse() {
  flow::setShown(DialogPanel, false);
  if (gameDialog) gameDialog->Reddet();
  else engine().log().warn(gameObject().path() + ": GameDialog2 has no gameDialog to turn hostile");
  if (sphere) sphere->setEnabled(false);
  ended_ = true;
  hold_.release();
  engine().log().event("dialog", gameObject().name + ": refused");
}

void GameDialog2::QuestSuccess() {
  scene = &Component::scene();
  // The label shows the build index of the coming scene: from build index 4, index becomes 5 and
  // the label starts with 5.
  index = scene->buildIndex() + 1;
  flow::setShown(DialogPanel, false);
  flow::setShown(AnaYaziPanel, true);
  flow::setPanelText(AnaYaziPanel, kTitle, baslik);
  flow::showPanelChild(AnaYaziPanel, kNext, true);
  // QuestSuccess is also a registered operation and may run more than once; the flag keeps a
  // single listener, so one click asks for the next level once.
  if (eng::ui::Button* next = flow::panelButton(AnaYaziPanel, kNext); next && !successBound_) {
    successBound_ = true;
    next->addListener(this, [this] { NextLevel(); });
  }
  const std::string label = eng::text::format(eng::text::N_("{0}\t.BÖLÜM"), {std::to_string(index)});
  setText(labelOf(AnaYaziPanel, kNext), label);
  flow::setPanelText(AnaYaziPanel, kBody, aciklama);
  hold_.release();
  engine().log().event("panel", "quest success: " + label);
}

void GameDialog2::NextLevel() {
  if (loadlevel) loadlevel->Load_level();
  else engine().log().warn(gameObject().path() + ": GameDialog2 has no loadlevel to go on with");
}

void GameDialog2::onSwitchedOff() { hold_.release(); }

void GameDialog2::reflect(eng::TypeBuilder<GameDialog2>& t) {
  t.field("tst", &GameDialog2::tst)
      .field("gameDialog", &GameDialog2::gameDialog)
      .field("loadlevel", &GameDialog2::loadlevel)
      .field("index", &GameDialog2::index)
      .field("aciklama", &GameDialog2::aciklama)
      .field("baslik", &GameDialog2::baslik)
      .field("Sonrakilevel", &GameDialog2::Sonrakilevel)
      .field("AnaYaziPanel", &GameDialog2::AnaYaziPanel)
      .field("DialogPanel", &GameDialog2::DialogPanel)
      .field("EnemyAnswer", &GameDialog2::EnemyAnswer)
      .field("ButonEvet", &GameDialog2::ButonEvet)
      .field("ButonHayir", &GameDialog2::ButonHayir)
      .field("i", &GameDialog2::i)
      .field("s", &GameDialog2::s);
  // close passes "Red" and "QuestSuccess" as text, so a name changed here must change there too.
  t.op("Cevap", &GameDialog2::Cevap)
      .op("Cevap2", &GameDialog2::Cevap2)
      .op("Red", &GameDialog2::Red)
      .op("QuestSuccess", &GameDialog2::QuestSuccess)
      .op("NextLevel", &GameDialog2::NextLevel);
}
