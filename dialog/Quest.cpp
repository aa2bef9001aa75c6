/*
 * Shows the quest panel, and in one level two hints after it, as a chain of delayed calls made by
 * operation name. Creation fills the texts and schedules Enable; PanelFalse closes the panel and,
 * when level6 is set, starts the chain in which each hint step schedules the next.
 */
#include "dialog/Quest.h"

#include "engine/Engine.h"
#include "engine/text/Shown.h"
#include "engine/ui/Label.h"
#include "flow/PanelChildren.h"

namespace {
constexpr int kTitle = 0;
constexpr int kDescription = 2;
}  // namespace

void Quest::onCreate() {
  invoke("Enable", kShowAfter);
  flow::setPanelText(GorevPanel, kDescription, Quest_);
  flow::setPanelText(GorevPanel, kTitle, Title);
}

// The panel may have been destroyed during the 1.3 seconds since creation.
void Quest::Enable() {
  if (!eng::alive(GorevPanel)) return;
  GorevPanel->setActive(true);
  engine().log().event("panel", "quest: " + Title);
}

void Quest::PanelFalse() {
  if (eng::alive(GorevPanel)) GorevPanel->setActive(false);
  if (level6) invoke("Kaleuyari", kFirstHintAfter);
}

// Counted from the closing of the panel, the first hint appears at 0.7 s, the second replaces it
// at 4.7 s and the label is hidden at 8.7 s.
void Quest::Kaleuyari() {
  if (kaleuyari) kaleuyari->gameObject().setActive(true);
  invoke("KaleuyariDisable", kHintSeconds);
}

// Swaps in the second hint and leaves the label showing; OnCo is what hides it.
void Quest::KaleuyariDisable() {
  if (kaleuyari) kaleuyari->setText(eng::text::N_("Tepelere Çıkarak Kuledeki Askerleri Daha Rahat Vurabilirsin"));
  invoke("OnCo", kHintSeconds);
}

void Quest::OnCo() {
  if (kaleuyari) kaleuyari->gameObject().setActive(false);
}

void Quest::reflect(eng::TypeBuilder<Quest>& t) {
  t.field("GorevPanel", &Quest::GorevPanel)
      .field("Quest_", &Quest::Quest_)
      .field("Title", &Quest::Title)
      .field("level6", &Quest::level6)
      .field("kaleuyari", &Quest::kaleuyari);
  t.op("Enable", &Quest::Enable)
      .op("PanelFalse", &Quest::PanelFalse)
      .op("Kaleuyari", &Quest::Kaleuyari)
      .op("KaleuyariDisable", &Quest::KaleuyariDisable)
      .op("OnCo", &Quest::OnCo);
}
