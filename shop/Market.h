#pragma once
// The shop and loadout, one component in the main menu and in every game level. Its work is
// split over four files, one for each of its jobs:
//   MarketCatalogue.cpp    creation, the shop list, purchases and the shop panel
//   MarketInventory.cpp    the inventory rows, the selected weapon, holster and hand
//   MarketConsumables.cpp  spears, herbs and health potions
//   MarketAttack.cpp       the two attack buttons and their cool-down
// Gold is the level manager's (test1->altin); the shop spends it through its wallet (flow/Wallet.h).
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "flow/Blackboard.h"
#include "shop/ItemInfo.h"

namespace eng {
class Prefs;
class SoundEmitter;
namespace anim {
class ClipPlayer;
class StateMachine;
}  // namespace anim
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace eng

class animasyonlar;
class Envanter;
class JoystickPlayerExample;
class test;

class Market : public eng::Component {
 public:
  // Weapon code read from the store at creation.
  int WeaponData = 0;
  // Inventory panel animation ("EnvanterAnim"), and the clip played with it ("uclu"; may be empty).
  eng::anim::ClipPlayer* envanterpanels = nullptr;
  eng::anim::ClipPlayer* uclu = nullptr;
  eng::ui::Label* HPotiontext = nullptr;
  eng::ui::Label* OTPotionText = nullptr;
  // Spear count; visible only while the spears are equipped.
  eng::ui::Label* Mizraktext = nullptr;
  // The shop panel.
  eng::GameObject* ShopMarcetAktiflik = nullptr;
  // The message panel: its line and its symbol, and the three symbols.
  eng::GameObject* anaimage = nullptr;
  eng::ui::Label* Errortext = nullptr;
  eng::ui::Image* imagesymbol = nullptr;
  eng::ui::Sprite warningimage;
  eng::ui::Sprite succesimage;
  eng::ui::Sprite sariimage;
  // The level manager: gold, and whether this scene is the main menu.
  test* test1 = nullptr;
  // Gold display.
  eng::ui::Label* txt = nullptr;
  // The catalogue (see ItemInfo.h for the meaning of each index).
  std::vector<ItemInfo> ıtemInfos;
  // Inventory row template: child 1 the use button (its child 0 a label), 2 an image, 3 a label.
  eng::GameObject* slott = nullptr;
  // Inventory markers read at creation (0 from "Envanteraxe", 1..4 from "Envanter1".."Envanter4").
  int envanterint0 = 0, envanterint1 = 0, envanterint2 = 0, envanterint3 = 0;
  int envanterint4 = 0, envanterint5 = 0, envanterint6 = 0, envanterint7 = 0;
  // Owned markers read at creation; purchase5 is only ever the level data's.
  float purchase0 = 0.0f, purchase1 = 0.0f, purchase2 = 0.0f, purchase3 = 0.0f;
  float purchase4 = 0.0f, purchase5 = 0.0f, purchase6 = 0.0f, purchase7 = 0.0f;
  eng::GameObject* sakinsilme_MZ = nullptr;
  // The player's draw and sheath component.
  ::animasyonlar* animasyonlar = nullptr;
  // The two buttons locked while a strike plays.
  eng::ui::Button* button1 = nullptr;
  eng::ui::Button* button2 = nullptr;
  // A strike is running: the player stops walking.
  bool jybaxe = false;
  // Spear attack stance; only the level data sets it.
  bool jyarrow = false;
  bool jysword = false;
  // Hidden while the shop panel is open.
  std::vector<eng::GameObject*> arkaplan;
  // The inventory panel is open; the shop panel is open.
  bool isenvaner = false;
  bool absd = false;
  // The selected weapon; at most one is set.
  bool Axe = false, Sword = false, Spear = false, Axe2 = false, Sword2 = false, ComboSword = false;
  // Drawn: in the right hand.
  bool elspawncombosword = false, elspawnaxe = false, elspawnarrow = false, elspawngurz = false;
  bool elspawnmogolsword = false, elspawnbuyuksword = false;
  // Draw sound.
  eng::SoundEmitter* get = nullptr;
  // Pictures put on the attack buttons for the selected weapon.
  eng::ui::Sprite AxeSprite, GurzSprite, SwordMogolSprite, BSWordSprite, ComboSwordSprite, ArrowSprite;
  // The three attack buttons.
  std::vector<eng::ui::Button*> AttackButton;
  // Shown when a throw is refused because an enemy is too close.
  eng::GameObject* txtMZmesafe = nullptr;
  JoystickPlayerExample* playerExample = nullptr;
  // Right hand, sword holster, axe holster, spear holster, left hand.
  eng::Transform* sagel = nullptr;
  eng::Transform* kilifleg = nullptr;
  eng::Transform* axeleg = nullptr;
  eng::Transform* arrowleg = nullptr;
  eng::Transform* solel = nullptr;
  // The weapons: combo sword, axe, spears, mace, big sword, Mongol sword.
  eng::Transform* kilic = nullptr;
  eng::Transform* axe = nullptr;
  eng::Transform* arrow = nullptr;
  eng::Transform* gurz = nullptr;
  eng::Transform* buyukilic = nullptr;
  eng::Transform* mogolkilic = nullptr;
  eng::GameObject* combokilic = nullptr;
  // The player's state machine.
  eng::anim::StateMachine* animator = nullptr;
  // Hidden when the combo sword is taken or a patrol takes the player's weapons.
  eng::GameObject* Iaxe = nullptr;
  eng::GameObject* Iswordmogol = nullptr;
  eng::GameObject* Iswordbuyuk = nullptr;
  eng::GameObject* Igurz = nullptr;

  // Shared with the rest of the game, each static with its reset rules (flow/Blackboard.h).
  // Spears carried.
  static inline int Mz_sayi = 0;
  static inline const blackboard::Shared<Market> Mz_sayiRules{Mz_sayi, "Market::Mz_sayi", blackboard::Carried};
  // The attack button held off while a thrown spear is out.
  static inline eng::ui::Button* insterectable = nullptr;
  static inline const blackboard::Shared<Market> insterectableRules{insterectable, "Market::insterectable",
                                                                    blackboard::SceneEnd};
  // An enemy with a target is within 3.7 units (the soldiers keep it).
  static inline bool mesafeC = false;
  static inline const blackboard::Shared<Market> mesafeCRules{mesafeC, "Market::mesafeC", blackboard::Carried};
  // The spears are in hand.
  static inline bool elspawnmz = false;
  static inline const blackboard::Shared<Market> elspawnmzRules{elspawnmz, "Market::elspawnmz", blackboard::Carried};

  void onCreate() override;

  // Catalogue and purchases.
  void ShopTrue();
  // Writes the inventory marker of catalogue entry `sd`.
  void prefs(int sd);

  // Inventory and the weapon carried.
  void HandSpawn(int itemindex, eng::GameObject* abs = nullptr);
  void varsayilan();
  void sworfaktif();
  void toplufunc();
  void envanteranim();
  void ixedUpdate();

  // Consumables.
  void AddMz(int i);
  void AddPotion(int deger);
  void OtUse();
  void HealthUse();
  void HealthSpawn(int itemindex);
  void MZSpawn();

  // Attack buttons.
  void ButtonChanges1();
  void ButtonChanges2();

  // Counts held (mirrored under "Ot" and "İksir") and spear buy presses ("Tekseferlik").
  int herbs() const { return b; }
  int healthPotions() const { return c; }
  int spearPresses() const { return tekseferlikekleme; }
  // A strike is playing out: the attack buttons (and the R key) wait for its end.
  bool striking() const { return strikes_ > 0; }

  static void reflect(eng::TypeBuilder<Market>& t);

 private:
  // Catalogue and purchases.
  void OnShopBtnClicked(int itemindex);
  void PurchaseButtonControl(int itemindex, eng::GameObject* object);
  void buildShopList();
  void markOwnedAgain(int itemindex);
  void readOwnedMarkers();
  void showMessage(std::string_view text, eng::Vec4 colour, const eng::ui::Sprite& symbol);
  void showGold();
  // The level manager's gold; a negative amount is reported once.
  int gold();
  // The catalogue entry, or null (with a warning) when the catalogue has none of that index.
  ItemInfo* entry(int itemindex);
  bool inMenu() const;
  bool inGameLevel() const { return !inMenu(); }

  // Inventory and the weapon carried.
  // An inventory row for a catalogue entry, copied from the row template and filled in.
  eng::GameObject* makeInventoryRow(int itemindex);
  void addInventoryEntry(int itemindex);
  // Drinks one of `held` potions: the bar and health rise, the count is shown and stored.
  void drink(int& held, float barGain, float health, eng::ui::Label* countText, std::string_view key);
  void rebuildInventoryRow(int itemindex);
  void rebuildSavedRows();
  void equipSavedWeapon();
  void covid19();
  void setPictures(const eng::ui::Sprite& picture);
  void setAttackButton(int n, bool interactable);
  void showAttackButton(int n, bool shown);
  void showModel(int itemindex, bool shown);
  void showKnife(bool shown);
  void setCntrlTrigger();

  // Consumables.
  void readCounts();

  // Attack buttons.
  void press(bool first);
  eng::Routine Support();
  void set();
  void lockAndSupport();
  void throwSpear();
  bool axeFamilyDrawn() const { return elspawnaxe || elspawngurz; }
  bool swordDrawn() const { return elspawncombosword || elspawnmogolsword || elspawnbuyuksword; }

  // The shop row template while the list is built, and the parent of the rows.
  eng::GameObject* Slot = nullptr;
  eng::Transform* ScrollViewPanel = nullptr;
  // The shop row built last.
  eng::GameObject* spawn = nullptr;
  // The inventory list on this object, and the parent of the inventory rows.
  Envanter* envanter = nullptr;
  eng::Transform* srollpanel = nullptr;
  // Images of the three attack buttons, taken at creation in a game level.
  eng::ui::Image* AttackbutonImage0 = nullptr;
  eng::ui::Image* AttackbutonImage1 = nullptr;
  eng::ui::Image* AttackbutonImage2 = nullptr;
  // Which button started the last strike.
  bool change1 = false;
  bool change2 = false;
  int tekseferlikekleme = 0;
  int b = 0;
  int c = 0;
  // Wait of a strike started by the first button.
  float second = 0.0f;
  // Strikes whose cool-down is still running.
  int strikes_ = 0;

 public:
  // False, with a warning the first time, when the reference named `field` is not set.
  bool present(const void* reference, std::string_view field);
};
