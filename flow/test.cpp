/*
 * Runs a level's bookkeeping: it counts kills, decides between victory and a failed quest, fills
 * the end panel, and holds the gold and the graphics preset. Kills and delayed calls lead to
 * WaitsLevel, where failed_ makes a loss final, and setAction then gives the panel's button its
 * way out. Gold changes pass through a Wallet built on this object, while the label changes only
 * when showGold is called.
 */
#include "flow/test.h"

#include "dialog/Quest.h"
#include "engine/Engine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenes/GraphicsQuality.h"
#include "engine/text/Shown.h"
#include "engine/ui/Label.h"
#include "flow/Blackboard.h"
#include "flow/LevelRules.h"
#include "flow/PanelChildren.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"
#include "flow/Wallet.h"
#include "flow/loadlevel.h"
#include "player/JoystickPlayerExample.h"

namespace {
// The green tone of the grant message.
constexpr eng::Vec4 kGrantColour{0.28f, 0.76f, 0.52f, 1.0f};
// Children of the end-of-level panel.
constexpr int kTitle = 0;
// These are positions among the panel's children, counted from 0, so reordering the children means
// changing them too. Both outcomes hide the close button and leave the action button as the way
// on.
constexpr int kCloseButton = 1;
constexpr int kBody = 2;
constexpr int kAction = 3;
}  // namespace

void test::onCreate() {
  // Nothing of the previous scene's fights and dialogs may carry over, a failed quest included.
  blackboard::levelStarted();

  // The gold must be loaded before showGold, which prints altin as it stands.
  flow::Wallet(*this).load();
  if (Menulevel) showGold();

  for (eng::ui::Button* b : butonclick)
    if (b) b->addListener(this, [this] { Lat(); });

  qualitysettings = engine().service<eng::GraphicsQuality>();
  const eng::Prefs* prefs = engine().service<eng::Prefs>();
  if (prefs && prefs->hasKey(keys::Quality)) {
    const std::string preset = prefs->getString(keys::Quality);
    // The one stored preset replaces the values of all three fields, whichever quality it names.
    low = preset;
    Medium = preset;
    High = preset;
    // The preset chosen in an earlier run is the one the player expects to see.
    applyQuality(preset, /*store=*/false);
  }
}

void test::EnemyNumber() {
  ++EnemyCount;
  engine().log().event("kill", std::to_string(EnemyCount) + "/" + std::to_string(MaxEnemy));
  // The equality makes the count schedule the end once: with MaxEnemy 5, the fifth kill starts the
  // one-second wait, and a sixth would only add its gold.
  if (EnemyCount == MaxEnemy) invoke("WaitsLevel", 1.0f);
  changeGold(1);
}

// NonSucess picks the branch: set, the quest has failed; clear, the level is won unless failed_
// was set earlier. The flag is read when the call runs, so a failure during the one-second wait
// after the last kill still counts as a loss.
void test::WaitsLevel() {
  if (NonSucess) {
    // A second struck villager finds the quest already failed and its panel up.
    if (failed_) return;
    if (Quest* own = gameObject().component<Quest>()) quest = own;
    failed_ = true;
    // Progress falls back to the first level before the panel is looked for, so a missing panel
    // does not spare the player the loss.
    if (eng::Prefs* prefs = flow::store(*this)) prefs->setInt(keys::Level, flow::kFirstLevel);
    eng::GameObject* panel = quest ? quest->GorevPanel : nullptr;
    if (!eng::alive(panel)) {
      engine().log().warn("the quest has failed but " + gameObject().path() + " has no end-of-level panel");
      // The delayed reset is needed even without a panel, since nonsucces is what clears NonSucess
      // and sets the joystick flag again.
      invoke("nonsucces", 4.0f);
      return;
    }
    panel->setActive(true);
    flow::showPanelChild(panel, kCloseButton, false);
    flow::setPanelText(panel, kBody, Quest_);
    flow::setPanelText(panel, kTitle, Title_);
    setAction(panel, eng::text::N_("Ana Menü"), &loadlevel::Anamenu);
    engine().log().event("panel", "quest failed: Ana Menü");
    invoke("nonsucces", 4.0f);
    return;
  }

  // A level once lost stays lost, whatever ends it afterwards.
  if (failed_) return;
  won_ = true;
  eng::GameObject* panel = quest ? quest->GorevPanel : nullptr;
  if (!eng::alive(panel) || !levelload) {
    engine().log().warn("the level is won but " + gameObject().path() + " has no end-of-level panel or scene loader");
    return;
  }
  panel->setActive(true);
  flow::showPanelChild(panel, kCloseButton, false);
  flow::setPanelText(panel, kBody, questend);
  flow::setPanelText(panel, kTitle, titleend);
  // NextScene loads nothing but does move the loader's index on. A result equal to kLastLevel
  // still loads a level; only one beyond it turns the button into the way to the main menu.
  const int next = levelload->NextScene();
  const std::string label = flow::levelEndLabel(next);
  setAction(panel, label, next > flow::kLastLevel ? &loadlevel::Anamenu : &loadlevel::Load_level);
  engine().log().event("panel", "level won: " + label);
}

// Shows the action child, writes the label on the button's own child 0 and ties the button to one
// loader method. The label is written before the button is checked, so a child without a button
// still shows its text.
void test::setAction(eng::GameObject* panel, const std::string& label, void (loadlevel::*action)()) {
  flow::showPanelChild(panel, kAction, true);
  eng::GameObject* child = flow::panelChild(panel, kAction);
  eng::ui::Button* button = child ? child->component<eng::ui::Button>() : nullptr;
  if (eng::GameObject* text = flow::panelChild(child, 0))
    if (auto* l = text->component<eng::ui::Label>()) l->setText(label);
  if (!button) {
    engine().log().warn("the end-of-level panel has no button at child " + std::to_string(kAction));
    return;
  }
  // The panel may be shown again in the same level (a win, then a struck villager): the
  // button keeps one action, never two loads at once.
  if (eng::alive(actionButton_)) actionButton_->removeListener(actionListener_);
  // The loader is taken now, not at the press, and can be null here because the failure branch
  // does not check levelload; the listener therefore tests it before calling.
  loadlevel* loader = levelload;
  actionButton_ = button;
  actionListener_ = button->addListener(this, [this, loader, action] {
    if (loader) (loader->*action)();
    else engine().log().warn("the end-of-level button has no scene loader to call");
  });
}

// Ends the failure's four-second wait. failed_ stays set, so if the last kill comes after this,
// WaitsLevel skips the failure branch but still returns before declaring a win.
void test::nonsucces() {
  JoystickPlayerExample::gamedialogjoys = true;
  NonSucess = false;
}

void test::RewardedWinn() {
  changeGold(1);
  showGold();
}

void test::GoldAdd1000coins() { grantGold(1000); }
void test::GoldAdd5000coins() { grantGold(5000); }
void test::GoldAdd10000coins() { grantGold(10000); }

// The total changes before the label is written: with 250 gold, a grant of 1000 shows 1250. The
// message parts are each optional, and a missing one does not stop the grant.
void test::grantGold(int amount) {
  changeGold(amount);
  showGold();
  if (anaimage) anaimage->setActive(true);
  if (Errortext) {
    Errortext->setText(eng::text::N_("Successfully Added!"));
    Errortext->setColor(kGrantColour);
  }
  if (imagesymbol) imagesymbol->setSprite(succesimage);
  engine().log().event("panel", "gold granted: Successfully Added!");
}

void test::goldaddmanyfailed() { engine().log().info("Satın Alma İşlemi Başarısız!!(Purchase failed!)"); }

void test::disablelogpanel() {
  if (eng::GameObject* panel = scene().findByPath("/Warning/Succes")) panel->setActive(false);
  else engine().log().warn("no message panel at /Warning/Succes to hide");
}

void test::Lat() {
  if (butonclicksound) butonclicksound->play();
}

void test::lowqualityfunc() { applyQuality(keys::QualityLow, true); }
void test::Mediumqualityfunc() { applyQuality(keys::QualityMedium, true); }
void test::Highqualityfunc() { applyQuality(keys::QualityHigh, true); }

// An unknown name returns before anything is set or stored, so the current quality and the saved
// preset both stay. At creation store is false because the name has just been read from there.
void test::applyQuality(std::string_view preset, bool store) {
  const std::optional<int> level = flow::qualityLevelOf(preset);
  if (!level) {
    engine().log().warn("unknown graphics preset \"" + std::string(preset) + "\" in the store; quality unchanged");
    return;
  }
  if (qualitysettings) qualitysettings->setLevel(*level, /*applyExpensiveChanges=*/true);
  if (!store) return;
  // Reached even when there is no quality service, so the choice is still kept for a later run.
  if (eng::Prefs* prefs = flow::store(*this)) prefs->setString(keys::Quality, preset);
}

// A temporary Wallet is enough because it holds only a reference to this object; the total itself
// lives in altin.
void test::changeGold(int amount) { flow::Wallet(*this).add(amount); }

void test::showGold() {
  // Nothing calls this when altin changes, so code that needs the label current must call it after
  // changeGold; EnemyNumber does not.
  if (Gold) Gold->setText(std::to_string(altin));
}

void test::reflect(eng::TypeBuilder<test>& t) {
  t.field("Menulevel", &test::Menulevel)
      .field("levelload", &test::levelload)
      .field("Gold", &test::Gold)
      .field("altin", &test::altin)
      .field("lowqualtity", &test::lowqualtity)
      .field("mediumquality", &test::mediumquality)
      .field("highquality", &test::highquality)
      .field("low", &test::low)
      .field("Medium", &test::Medium)
      .field("High", &test::High)
      .field("anaimage", &test::anaimage)
      .field("Errortext", &test::Errortext)
      .field("imagesymbol", &test::imagesymbol)
      .field("warningimage", &test::warningimage)
      .field("succesimage", &test::succesimage)
      .field("butonclick", &test::butonclick)
      .field("butonclicksound", &test::butonclicksound)
      .field("EnemyCount", &test::EnemyCount)
      .field("quest", &test::quest)
      .field("questend", &test::questend)
      .field("titleend", &test::titleend)
      .field("Title_", &test::Title_)
      .field("Quest_", &test::Quest_);
  // WaitsLevel and nonsucces are also passed to invoke as strings, so renaming either one means
  // changing those calls as well.
  t.op("EnemyNumber", &test::EnemyNumber)
      .op("WaitsLevel", &test::WaitsLevel)
      .op("nonsucces", &test::nonsucces)
      .op("RewardedWinn", &test::RewardedWinn)
      .op("GoldAdd1000coins", &test::GoldAdd1000coins)
      .op("GoldAdd5000coins", &test::GoldAdd5000coins)
      .op("GoldAdd10000coins", &test::GoldAdd10000coins)
      .op("goldaddmanyfailed", &test::goldaddmanyfailed)
      .op("disablelogpanel", &test::disablelogpanel)
      .op("Lat", &test::Lat)
      .op("lowqualityfunc", &test::lowqualityfunc)
      .op("Mediumqualityfunc", &test::Mediumqualityfunc)
      .op("Highqualityfunc", &test::Highqualityfunc);
}
