// Market: the inventory rows, the weapon the player carries and where it sits, holster or hand.
#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/PanelChildren.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"
#include "player/JoystickPlayerExample.h"
#include "player/animasyonlar.h"
#include "shop/Envanter.h"
#include "shop/Market.h"
#include "shop/RowLayout.h"
#include "shop/WeaponPoses.h"
#include "shop/btnetkilesim.h"

namespace {

using shop::Weapon;

// Children of an inventory row.
constexpr int kRowUse = 1;
constexpr int kRowPicture = 2;
constexpr int kRowName = 3;

// One melee weapon as the shop knows it: its selection and drawn flags, its transform and holster.
struct MeleeWeapon {
  // Members are held as pointers into Market, so one constant row serves whichever Market is
  // passed in: m.*w.transform reads that Market's own field. The two name strings only feed the
  // warning when a field is not set.
  Weapon weapon;
  const char* name;
  bool Market::*selected;
  bool Market::*drawn;
  eng::Transform* Market::*transform;
  eng::Transform* Market::*holster;
  const char* holsterName;
};

// The flag names are easy to mix up: Sword2 selects the big sword and Sword the Mongol one, while
// Axe selects the axe and Axe2 the mace. The three swords share the holster kilifleg; the axe and
// the mace share axeleg.
constexpr MeleeWeapon kCombo{Weapon::ComboSword, "kilic",           &Market::ComboSword, &Market::elspawncombosword,
                             &Market::kilic,     &Market::kilifleg, "kilifleg"};
constexpr MeleeWeapon kBig{Weapon::BigSword,   "buyukilic",       &Market::Sword2, &Market::elspawnbuyuksword,
                           &Market::buyukilic, &Market::kilifleg, "kilifleg"};
constexpr MeleeWeapon kMongol{Weapon::MongolSword, "mogolkilic",      &Market::Sword, &Market::elspawnmogolsword,
                              &Market::mogolkilic, &Market::kilifleg, "kilifleg"};
constexpr MeleeWeapon kAxe{Weapon::Axe,  "axe",           &Market::Axe, &Market::elspawnaxe,
                           &Market::axe, &Market::axeleg, "axeleg"};
constexpr MeleeWeapon kMace{Weapon::Mace,  "gurz",          &Market::Axe2, &Market::elspawngurz,
                            &Market::gurz, &Market::axeleg, "axeleg"};

// Puts the weapon under `parent` at `pose`.
void place(Market& m, const MeleeWeapon& w, eng::Transform* parent, const char* parentName, const shop::Pose& pose) {
  eng::Transform* t = m.*w.transform;
  // Both ends are checked before anything moves, so a weapon is either placed completely or left
  // exactly where it was.
  if (!m.present(t, w.name) || !m.present(parent, parentName)) return;
  // The parent changes first because the position and angles that follow are local: they are
  // measured from the new parent, and the old world pose is not kept.
  t->setParent(parent, /*keepWorldPose=*/false);
  t->setLocalPosition(pose.position);
  t->setLocalEulerAngles(pose.rotation);
}

// Moves the model only. The drawn flag is left to the caller, which is why toplufunc can call this
// without disturbing what sworfaktif reads afterwards.
void toHolster(Market& m, const MeleeWeapon& w, const shop::Pose& pose) {
  place(m, w, m.*w.holster, w.holsterName, pose);
}

void showObject(eng::GameObject* go, bool shown) {
  if (eng::alive(go)) go->setActive(shown);
}

void showObject(eng::Transform* t, bool shown) {
  if (eng::alive(t)) t->gameObject().setActive(shown);
}

void showLabel(eng::ui::Label* label, bool shown) {
  if (eng::alive(label)) label->gameObject().setActive(shown);
}

}  // namespace

// Tests for null alone, so callers that must also rule out a destroyed object pass the result of
// eng::alive turned into a pointer or nullptr, as makeInventoryRow does.
bool Market::present(const void* reference, std::string_view field) {
  if (reference) return true;
  warnOnce(field, gameObject().path() + ": Market has no " + std::string(field));
  return false;
}

// ---- inventory rows ----

eng::GameObject* Market::makeInventoryRow(int itemindex) {
  ItemInfo* e = entry(itemindex);
  if (!e) return nullptr;
  // The entry goes to envanter before the template and panel are checked, so it is recorded even
  // when no row can be built.
  if (envanter) envanter->envanterInfos.emplace_back(e->ItemName, e->ımage, e->ItemModel, e->Buton);
  if (!present(eng::alive(slott) ? slott : nullptr, "slott") ||
      !present(eng::alive(srollpanel) ? srollpanel : nullptr, "srollpanel"))
    return nullptr;
  // Counted before the copy is added, so the number is the new row's own position from zero. With
  // two rows already in the panel the third gets place 2, a name ending in 2, and an offset of two
  // rows.
  const int place = srollpanel->childCount();
  eng::GameObject& row = scene().instantiate(*slott, srollpanel);
  row.name = slott->name + std::to_string(place);  // rows of one template, each with its own path
  row.setActive(true);
  shop::placeRow(row, place);
  if (eng::GameObject* picture = flow::panelChild(&row, kRowPicture))
    if (auto* image = picture->component<eng::ui::Image>()) image->setSprite(e->ımage);
  flow::setPanelText(&row, kRowName, e->ItemName);
  return &row;
}

// Binds no click, unlike rebuildInventoryRow, and hides the use button instead.
void Market::addInventoryEntry(int itemindex) {
  // Bought in this scene: it can be used once a scene is loaded again.
  if (eng::GameObject* row = makeInventoryRow(itemindex)) flow::showPanelChild(row, kRowUse, false);
}

void Market::rebuildInventoryRow(int itemindex) {
  eng::GameObject* row = makeInventoryRow(itemindex);
  if (!row) return;
  eng::GameObject* use = flow::panelChild(row, kRowUse);
  flow::setPanelText(use, 0, "Kullan");
  // The index is fixed in the listener, so each row's button calls HandSpawn with its own item.
  // Passing this as owner ends the binding with the Market that the lambda captures.
  if (use)
    btnetkilesim::AddEventlistener<int>(
        use->component<eng::ui::Button>(), itemindex, [this](int i) { HandSpawn(i); }, this);
  // Weapons are chosen in a game level only.
  if (inMenu() && use) use->setActive(false);
}

// Each slot has its own expected value, and a slot holding anything else gives no row. Rows appear
// in this fixed order, whatever order the items were bought in: with only the mace and the axe
// saved, the axe is still first.
void Market::rebuildSavedRows() {
  if (envanterint0 == keys::EnvanteraxeSlot) rebuildInventoryRow(shop::kAxe);
  if (envanterint1 == keys::Envanter1Slot) rebuildInventoryRow(shop::kMongolSword);
  if (envanterint2 == keys::Envanter2Slot) rebuildInventoryRow(shop::kSpears);
  if (envanterint3 == keys::Envanter3Slot) rebuildInventoryRow(shop::kMace);
  if (envanterint4 == keys::Envanter4Slot) rebuildInventoryRow(shop::kBigSword);
}

// ---- the weapon restored at level start ----

void Market::equipSavedWeapon() {
  namespace w = keys::weapon;
  // A local copy: falling back to None below changes neither WeaponData nor the store.
  int code = WeaponData;
  const bool known = code == w::None || code == w::MongolSword || code == w::BigSword || code == w::Axe ||
                     code == w::Mace || code == w::Spears || code == w::ComboSword;
  if (!known) {
    // A hand-edited store: start with no weapon chosen rather than a half-equipped player.
    scene().log().warn(gameObject().path() + ": unknown weapon code " + std::to_string(code) +
                       " under CurrentWeapon; starting with no weapon chosen");
    code = w::None;
  }
  showModel(shop::kSpears, false);
  // The spear is handled apart and returns early, because it swaps the buttons round: button 0 is
  // hidden and disabled and button 1 enabled, where every other code enables button 0 and disables
  // button 1.
  if (code == w::Spears) {
    showLabel(Mizraktext, true);
    elspawnmz = true;
    showObject(arrow, true);
    Spear = true;
    showKnife(true);
    showAttackButton(0, false);
    setAttackButton(0, false);
    setAttackButton(1, true);
    setAttackButton(2, false);
    setPictures(ArrowSprite);
    return;
  }
  showLabel(Mizraktext, false);
  elspawnmz = false;
  setAttackButton(0, true);
  setAttackButton(1, false);
  setAttackButton(2, false);
  // Only the matching flag is raised and no other is lowered, apart from ComboSword in the default
  // case. That case takes None, including an unknown code replaced above, and still puts the combo
  // sword's picture on the buttons.
  switch (code) {
    case w::ComboSword:
      showObject(kilic, true);
      ComboSword = true;
      setPictures(ComboSwordSprite);
      break;
    case w::MongolSword:
      showObject(mogolkilic, true);
      Sword = true;
      setPictures(SwordMogolSprite);
      break;
    case w::BigSword:
      showObject(buyukilic, true);
      Sword2 = true;
      setPictures(BSWordSprite);
      break;
    case w::Axe:
      showObject(axe, true);
      Axe = true;
      setPictures(AxeSprite);
      break;
    case w::Mace:
      showObject(gurz, true);
      Axe2 = true;
      setPictures(GurzSprite);
      break;
    default:  // none chosen
      showObject(kilic, false);
      ComboSword = false;
      setPictures(ComboSwordSprite);
      break;
  }
}

// ---- choosing a weapon from the inventory ----

void Market::HandSpawn(int itemindex, eng::GameObject* /*abs*/) {
  namespace w = keys::weapon;
  // Stays -1 for an index that has no weapon. The block that saves the choice and sets the flags
  // is then skipped, and the rest refreshes the display from the flags as they already were.
  int code = -1;
  switch (itemindex) {
    case shop::kAxe: code = w::Axe; break;
    case shop::kMongolSword: code = w::MongolSword; break;
    case shop::kSpears: code = w::Spears; break;
    case shop::kMace: code = w::Mace; break;
    case shop::kBigSword: code = w::BigSword; break;
    default:
      scene().log().warn(gameObject().path() + ": no weapon to choose at inventory index " + std::to_string(itemindex));
      break;
  }
  if (code >= 0) {
    // Without a store the choice still takes effect in this scene; it is just not saved.
    if (eng::Prefs* store = flow::store(*this)) store->setInt(keys::CurrentWeapon, code);
    // All the flags come from the one code, so choosing a weapon also deselects the previous one.
    // Choosing the mace sets Axe2 and clears Axe, Sword, Spear, Sword2 and ComboSword; the combo
    // sword is chosen through sworfaktif instead.
    Axe = code == w::Axe;
    Sword = code == w::MongolSword;
    Spear = code == w::Spears;
    Axe2 = code == w::Mace;
    Sword2 = code == w::BigSword;
    ComboSword = false;
    engine().log().event("weapon", std::to_string(code));
  }

  showModel(shop::kAxe, Axe);
  showModel(shop::kMongolSword, Sword);
  showModel(shop::kBigSword, Sword2);
  showModel(shop::kMace, Axe2);
  showModel(shop::kSpears, Spear);
  showObject(combokilic, ComboSword);

  // Undoes what the spear branch sets up: label and hand spear hidden, elspawnmz cleared, button 0
  // visible again. Buttons 1 and 2 stay disabled until varsayilan draws the weapon.
  auto melee = [this](int index, const eng::ui::Sprite& picture) {
    showLabel(Mizraktext, false);
    showKnife(false);
    elspawnmz = false;
    showAttackButton(0, true);
    setAttackButton(1, false);
    setAttackButton(2, false);
    setPictures(picture);
    showModel(index, true);
    // Has to come after the flags are set, since covid19 decides from them which weapons to put
    // away.
    covid19();
  };
  if (Axe) melee(shop::kAxe, AxeSprite);
  if (Sword) melee(shop::kMongolSword, SwordMogolSprite);
  if (Sword2) melee(shop::kBigSword, BSWordSprite);
  if (Spear) {
    showLabel(Mizraktext, true);
    showKnife(true);
    showAttackButton(0, false);
    setAttackButton(1, true);
    setAttackButton(2, false);
    elspawnmz = true;
    setPictures(ArrowSprite);
    // A spear taken in hand but not yet thrown goes back; one already thrown (in flight with the
    // camera on it, or stuck in an enemy) is no longer the hand's, and none before the first throw.
    if (playerExample && eng::alive(playerExample->spear.thrown.object) &&
        playerExample->spear.phase == SpearThrow::Phase::Taken)
      playerExample->spear.thrown.object->setActive(false);
    covid19();
  }
  if (Axe2) melee(shop::kMace, GurzSprite);
}

// Puts away whatever is still in the hand from before the choice. Each branch lists the melee
// weapons other than the selected one, so a selected weapon that is already drawn stays drawn.
// With the Mongol sword drawn and the axe just chosen, elspawnmogolsword is cleared, the animator
// is triggered, the sword returns to kilifleg, and animaxe and animsword are reset.
void Market::covid19() {
  auto holsterIfDrawn = [this](const MeleeWeapon& w) {
    if (!(this->*w.drawn)) return;
    this->*w.drawn = false;
    setCntrlTrigger();
    toHolster(*this, w, shop::holsterPose(w.weapon));
    if (animasyonlar) {
      animasyonlar->animaxe = false;
      animasyonlar->animsword = false;
    }
  };
  if (Axe) {
    for (const MeleeWeapon* w : {&kBig, &kMongol, &kMace, &kCombo}) holsterIfDrawn(*w);
  } else if (Spear) {
    for (const MeleeWeapon* w : {&kBig, &kMongol, &kAxe, &kMace, &kCombo}) {
      // Read before holsterIfDrawn, which clears the flag; afterwards there would be no telling
      // whether this weapon had been in the hand, and animarrow is reset only if it was.
      const bool wasDrawn = this->*w->drawn;
      holsterIfDrawn(*w);
      if (wasDrawn && animasyonlar) animasyonlar->animarrow = false;
    }
  } else if (Axe2) {
    showModel(shop::kSpears, false);
    for (const MeleeWeapon* w : {&kBig, &kMongol, &kAxe, &kCombo}) holsterIfDrawn(*w);
  } else if (Sword2) {
    showModel(shop::kSpears, false);
    for (const MeleeWeapon* w : {&kMongol, &kAxe, &kMace, &kCombo}) holsterIfDrawn(*w);
  } else if (Sword) {
    showModel(shop::kSpears, false);
    for (const MeleeWeapon* w : {&kBig, &kAxe, &kMace, &kCombo}) holsterIfDrawn(*w);
  }
}

// ---- draw and sheath ----

void Market::varsayilan() {
  // Toggles the selected melee weapon between hand and holster. The spear has no row in this list,
  // so with only Spear selected nothing happens.
  for (const MeleeWeapon* w : {&kCombo, &kMongol, &kBig, &kAxe, &kMace}) {
    if (!(this->*w->selected)) continue;
    bool& drawn = this->*w->drawn;
    // A reference into Market, so flipping it stores the new state; the branches below act on the
    // state after the flip.
    drawn = !drawn;
    if (drawn) {
      setAttackButton(1, true);
      setAttackButton(2, true);
      // The axe and the mace come out silently.
      if (w->weapon != Weapon::Axe && w->weapon != Weapon::Mace && get) get->play();
      place(*this, *w, sagel, "sagel", shop::handPose(w->weapon));
    } else {
      setAttackButton(1, false);
      setAttackButton(2, false);
      // The combo sword gets its own sheathed pose here, while covid19 and toplufunc put it at the
      // ordinary holster pose.
      toHolster(*this, *w, w->weapon == Weapon::ComboSword ? shop::kComboSheathed : shop::holsterPose(w->weapon));
    }
  }
}

// ---- the combo sword ----

void Market::sworfaktif() {
  if (eng::Prefs* store = flow::store(*this)) store->setInt(keys::CurrentWeapon, keys::weapon::ComboSword);
  showKnife(false);
  // The flags must be set before toplufunc runs, which returns at once unless ComboSword is true.
  Axe = Sword = Spear = Axe2 = Sword2 = false;
  ComboSword = true;
  engine().log().event("weapon", std::to_string(keys::weapon::ComboSword));
  showObject(combokilic, true);
  for (eng::GameObject* other : {Iaxe, Iswordbuyuk, Iswordmogol, Igurz}) showObject(other, false);
  toplufunc();
  if (elspawnmz) {
    showLabel(Mizraktext, false);
    showKnife(false);
    elspawnmz = false;
    showAttackButton(0, true);
  }
  // toplufunc moved the models but left the drawn flags alone, so they still tell whether
  // something was in the hand. They are gathered into one answer first, so the animator is
  // triggered once however many were set.
  bool anyDrawn = false;
  for (const MeleeWeapon* w : {&kCombo, &kBig, &kMongol, &kMace, &kAxe}) anyDrawn = anyDrawn || this->*w->drawn;
  if (anyDrawn) {
    setCntrlTrigger();
    for (const MeleeWeapon* w : {&kCombo, &kBig, &kMongol, &kMace, &kAxe}) this->*w->drawn = false;
  }
  setAttackButton(1, false);
  setAttackButton(2, false);
  setPictures(ComboSwordSprite);
}

// Returns all five melee weapons to their holsters, drawn or not, and changes no flags.
void Market::toplufunc() {
  if (!ComboSword) return;
  for (const MeleeWeapon* w : {&kCombo, &kBig, &kMongol, &kMace, &kAxe})
    toHolster(*this, *w, shop::holsterPose(w->weapon));
}

// ---- the inventory panel ----

void Market::envanteranim() {
  isenvaner = !isenvaner;
  auto animate = [this](eng::anim::ClipPlayer* clips, const char* clip) {
    if (!clips) return;
    if (isenvaner) {
      // Forwards again after a close left the clip running backwards.
      clips->setSpeed(clip, 1.0f);
      clips->queue(clip);
    } else {
      // Closing plays the same clip backwards, which needs the time moved to the clip's end first:
      // at speed -1 from time zero there would be nothing left to play.
      clips->setSpeed(clip, -1.0f);
      clips->setTime(clip, clips->length(clip));
      clips->play(clip);
    }
  };
  // Runs before the panel check, so uclu still animates when envanterpanels is not set.
  animate(uclu, "uclu");
  if (!present(envanterpanels, "envanterpanels")) return;
  // The widgets are laid out by their rectangles, not by the clip's transforms: the panel is
  // shown while it is open.
  envanterpanels->gameObject().setActive(isenvaner);
  animate(envanterpanels, "EnvanterAnim");
}

void Market::ixedUpdate() {
  if (envanterpanels) envanterpanels->stop();
}

// ---- helpers ----

void Market::setPictures(const eng::ui::Sprite& picture) {
  for (eng::ui::Image* image : {AttackbutonImage0, AttackbutonImage1, AttackbutonImage2})
    if (image) image->setSprite(picture);
}

void Market::setAttackButton(int n, bool interactable) {
  // A button that is out of range or gone ends in the warning: present is handed nullptr, so it
  // always reports, naming the button by its number.
  if (n < static_cast<int>(AttackButton.size()) && eng::alive(AttackButton[n]))
    AttackButton[n]->setInteractable(interactable);
  else present(nullptr, "AttackButton " + std::to_string(n));
}

void Market::showAttackButton(int n, bool shown) {
  if (n < static_cast<int>(AttackButton.size()) && eng::alive(AttackButton[n]))
    AttackButton[n]->gameObject().setActive(shown);
  else present(nullptr, "AttackButton " + std::to_string(n));
}

void Market::showModel(int itemindex, bool shown) {
  // An index outside the catalogue is ignored without a warning.
  if (itemindex < 0 || itemindex >= static_cast<int>(ıtemInfos.size())) return;
  showObject(ıtemInfos[itemindex].ItemModel, shown);
}

// A request to hide is always carried out; a request to show needs a spare spear or a positive
// Mz_sayi. With no spares, Mz_sayi at 0 turns the request into hiding, and at 1 the spear shows.
void Market::showKnife(bool shown) {
  if (!playerExample) return;
  // The hand spear shows only while there is a spear to throw.
  if (shown && playerExample->spear.spares.empty() && Mz_sayi <= 0) shown = false;
  showObject(playerExample->knife, shown);
}

void Market::setCntrlTrigger() {
  if (present(animator, "animator")) animator->setTrigger("cntrlswordandaxe");
}
