/*
 * Runs a conversation from a prompt button to the end of the level. Invoke1, delayed after
 * creation, looks up the panel's parts and binds the two buttons; the trigger wakes or disables
 * the talk button as the player comes and goes. Talks opens the panel with the player's first
 * line, and OnNextText moves i forward with each click. The last step schedules waiting, which
 * clears the screen and calls WaitsLevel on tst.
 */
#include "dialog/Talk.h"

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/PanelChildren.h"
#include "flow/loadlevel.h"
#include "flow/test.h"

namespace {
// The talk button's child with the beckoning animation.
constexpr int kBeckon = 1;
// Children of the conversation panel and of its player's side.
constexpr int kNear = 0;
constexpr int kLeft = 1;
constexpr int kNextButton = 0;
constexpr int kBiz = 1;
// The last step: the player's last line has been read.
constexpr int kLastStep = 4;

}  // namespace

void Talk::onCreate() {
  invoke("Invoke1", kBindAfter);
  if (bizspeak.size() < bizspeak.kMin || karsispeak.size() < karsispeak.kMin)
    engine().log().warn(gameObject().path() +
                        ": Talk lacks its lines (bizspeak, karsispeak); the missing ones stay empty");
}

// Also a registered operation, so the flag guards against a second run that would bind both
// buttons twice and skip lines on each click.
void Talk::Invoke1() {
  if (looked_) return;
  looked_ = true;
  if (talkbtn) {
    talkbtn->addListener(this, [this] { Talks(); });
    if (eng::GameObject* beckoning = flow::panelChild(&talkbtn->gameObject(), kBeckon))
      animat = beckoning->component<eng::anim::ClipPlayer>();
  } else {
    engine().log().warn(gameObject().path() + ": Talk has no talkbtn; nobody can talk to it");
  }
  // LeftPanel has to be found first, since the player's label and the next button are looked up
  // inside it.
  LeftPanel = flow::panelChild(DialogPanel, kLeft);
  NearText = flow::panelLabel(DialogPanel, kNear);
  BizText = flow::panelLabel(LeftPanel, kBiz);
  if (eng::ui::Button* next = flow::panelButton(LeftPanel, kNextButton))
    next->addListener(this, [this] { OnNextText(); });
}

void Talk::onTriggerEnter(eng::Collider& other) {
  if (!other.gameObject().compareTag("viking")) return;
  if (talkbtn) talkbtn->setInteractable(true);
  // Beckoning stops for good once the conversation has been opened, and it cannot start before
  // Invoke1 has found animat.
  if (isClick || !looked_) return;
  beckon(true);
}

void Talk::onTriggerExit(eng::Collider& other) {
  if (!other.gameObject().compareTag("viking")) return;
  if (talkbtn) talkbtn->setInteractable(false);
  beckon(false);
}

void Talk::beckon(bool on) {
  if (!animat) return;
  flow::setShown(&animat->gameObject(), on);
  if (on) animat->queue("ifade");
  else animat->rewind();
}

void Talk::Talks() {
  flow::setShown(KonusCanvas, false);
  isClick = true;
  if (talkbtn) talkbtn->setInteractable(false);
  if (animat) {
    flow::setShown(&animat->gameObject(), false);
    animat->rewind();
    animat->stop();
  }
  flow::setShown(DialogPanel, true);
  if (BizText) BizText->setText(bizspeak.line(0));
  engine().log().event("panel", "talk: " + bizspeak.line(0));
}

void Talk::OnNextText() {
  ++i;
  // Without this return, a click during the 0.2 second pause before waiting would bring the other
  // party's label back.
  if (i > kLastStep) return;
  if (NearText) NearText->gameObject().setActive(true);
  if (i <= 2 && NearText) NearText->setText(karsispeak.line(i));
  if (i <= 3 && BizText) BizText->setText(bizspeak.line(i + 1));
  if (i == 3 && NearText) NearText->gameObject().setActive(false);
  if (i == kLastStep) {
    if (NearText) NearText->gameObject().setActive(false);
    invoke("waiting", kEndAfter);
  }
}

void Talk::waiting() {
  // The conversation is over: its panel and its button leave the screen with it.
  flow::setShown(DialogPanel, false);
  if (talkbtn) flow::setShown(&talkbtn->gameObject(), false);
  if (tst) tst->WaitsLevel();
  else engine().log().warn(gameObject().path() + ": Talk has no tst; the conversation ends nothing");
}

void Talk::reflect(eng::TypeBuilder<Talk>& t) {
  t.field("talkbtn", &Talk::talkbtn)
      .field("bizspeak", &Talk::bizspeak)
      .field("karsispeak", &Talk::karsispeak)
      .field("DialogPanel", &Talk::DialogPanel)
      .field("isClick", &Talk::isClick)
      .field("KonusCanvas", &Talk::KonusCanvas)
      .field("i", &Talk::i)
      .field("gorevpanel", &Talk::gorevpanel)
      .field("title", &Talk::title)
      .field("middletext", &Talk::middletext)
      .field("loadlevel", &Talk::loadlevel)
      .field("tst", &Talk::tst);
  // Invoke1 and waiting are scheduled by these names, so the text here and in the invoke calls
  // must stay the same.
  t.op("Invoke1", &Talk::Invoke1)
      .op("Talks", &Talk::Talks)
      .op("OnNextText", &Talk::OnNextText)
      .op("waiting", &Talk::waiting);
}
