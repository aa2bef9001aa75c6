/*
 * Builds three small scenes as JSON text, writes them to a private folder, loads one through the
 * scene loader and drives it in ticks of 0.02 s. Small builders each return a piece of JSON, and
 * sceneText joins them with the shared clips, state machine and row template. The pieces refer to
 * each other by scene path, such as /Oyun or /Player, so a renamed object must be renamed in each
 * builder that points to it. The constructor sets up the store and services, but a scene exists
 * only after start(), so the accessors must come after it.
 */
#include "tests/support/ShopWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "app/Setup.h"
#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "shop/Market.h"

namespace shoptest {

namespace {

std::string vec(eng::Vec3 v) {
  return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// `more` holds further components and `children` further objects, both comma-separated with no
// leading comma or brackets. rect("Gold", kLabel) gives an object named Gold with a Rect and a
// Label. "active" is written only when false, so an object without it keeps the loader's default.
std::string rect(const std::string& name, const std::string& more = "", const std::string& children = "",
                 bool active = true) {
  std::string t = R"({"name": ")" + name + R"(")";
  if (!active) t += R"(, "active": false)";
  t += R"(, "components": [{"type": "Rect"})" + (more.empty() ? "" : ", " + more) + "]";
  if (!children.empty()) t += R"(, "children": [)" + children + "]";
  return t + "}";
}

const char* kLabel = R"({"type": "Label"})";
const char* kImage = R"({"type": "Image"})";

// Returns two components without a wrapper, an Image and a Button, ready to be passed to rect as
// `more`. The click names an object by path, a component on it and the operation to call.
std::string button(const std::string& target, const std::string& component, const std::string& op) {
  return R"({"type": "Image"}, {"type": "Button", "onClick": [{"target": ")" + target + R"(", "component": ")" +
         component + R"(", "op": ")" + op + R"("}]})";
}

// The shop panel, the inventory panel, the counts, the gold, the level-end panel and the curtain.
std::string canvas(bool game) {
  // The list is written with this single inactive row, so the rows that shopRow() finds beyond
  // index 0 have to be added while the scene runs.
  const std::string row =
      rect("Row", "",
           rect("Back", kImage) + ", " + rect("Picture", kImage) + ", " + rect("Price", kLabel) + ", " +
               rect("Buy", R"({"type": "Image"}, {"type": "Button"})", rect("Text", kLabel)) + ", " +
               rect("Frame", kImage) + ", " + rect("Name", kLabel),
           /*active=*/false);
  std::string c = rect("Gold", kLabel) + ", " + rect("Background", kImage) + ", " +
                  rect("Shop", kImage, rect("List", "", row), false) + ", " +
                  rect("ShopButton", button("/Oyun", "Market", "ShopTrue")) + ", " +
                  rect("Inventory", R"({"type": "ClipPlayer", "clip": "EnvanterAnim"})", rect("Rows")) + ", " +
                  rect("Trio", R"({"type": "ClipPlayer", "clip": "uclu"})") + ", " +
                  rect("InventoryButton", button("/Oyun", "Market", "envanteranim")) + ", " + rect("Herb", kLabel) +
                  ", " + rect("Potion", kLabel) + ", " + rect("Spears", kLabel) + ", " +
                  rect("TooClose", kLabel, "", false) + ", " + rect("Health", kImage);
  // The attack buttons exist only in the game level, where /Player exists for the first of them to
  // call. market() names them under the same condition, so both places must change together.
  if (game)
    c += ", " + rect("A0", button("/Player", "animasyonlar", "drawenabled")) + ", " +
         rect("A1", button("/Oyun", "Market", "ButtonChanges1")) + ", " +
         rect("A2", button("/Oyun", "Market", "ButtonChanges2"));
  // The panel and its Action button are inactive separately: turning the panel on still leaves the
  // button hidden until it is turned on too.
  c += ", " + rect("GorevPanel", kImage,
                   rect("Title", kLabel) + ", " + rect("Close", R"({"type": "Button"})") + ", " + rect("Body", kLabel) +
                       ", " + rect("Action", R"({"type": "Button"})", rect("Text", kLabel), false),
                   false);
  // The curtain shares the canvas with the buttons the tests click, so it is marked as no hit
  // target.
  c += ", " + rect("Curtain", R"({"type": "Image", "color": "#000000", "hitTarget": false})");
  return R"({"name": "Canvas", "components": [{"type": "UiRoot"}], "children": [)" + c + "]}";
}

// Each weapon stores its blood object under a different field of WeaponClass, so the field name is
// passed in. The weapon and its Blood child start inactive and the hit volume starts disabled, so
// a test begins with no weapon out.
std::string weapon(const std::string& name, const std::string& bloodField) {
  // The path must repeat the nesting that player() builds. "Mace" gives /Player/AxeHolster/Mace,
  // while "Big" gives /Player/SwordHolster/Big; a new weapon under the axe holster has to be added
  // to this condition.
  const std::string path =
      name == "Axe" || name == "Mace" ? "/Player/AxeHolster/" + name : "/Player/SwordHolster/" + name;
  return R"({"name": ")" + name + R"(", "tag": "Weapon", "active": false, "components": [
      {"type": "BoxCollider", "trigger": true, "size": [6, 6, 6], "enabled": false},
      {"type": "WeaponClass", "market": "/Oyun", "control": "/Player", "Bloodsound": "/Player/BloodSound", ")" +
         bloodField + R"(": ")" + path + R"(/Blood", "test_": "/Oyun"}],
      "children": [{"name": "Blood", "active": false}]})";
}

std::string player(const Level& level) {
  std::string seated;
  // Turns the names into quoted root paths: A and B become "/A", "/B", and no names leave an empty
  // array. Each name should match a soldier of the same level, since soldiers are written as root
  // objects under their own names.
  for (const std::string& name : level.seated) seated += (seated.empty() ? "\"/" : ", \"/") + name + "\"";
  return R"({"name": "Player", "tag": "viking", "components": [
    {"type": "JoystickPlayerExample", "market": "/Oyun", "knife": "/Player/Knife", "canimage": "/Canvas/Health",
     "SitEtki": [)" +
         seated + R"(]},
    {"type": "StateMachine", "machine": "test.player"},
    {"type": "animasyonlar", "anim": "/Player", "market": "/Oyun"},
    {"type": "Control", "market": "/Oyun", "AxeweaponClass": "/Player/AxeHolster/Axe",
     "MogolSwordweaponclass": "/Player/SwordHolster/Mongol", "GurzWeaponClass": "/Player/AxeHolster/Mace",
     "BswordWeaponClass": "/Player/SwordHolster/Big", "ComboWeaponClass": "/Player/SwordHolster/Combo"}],
   "children": [
    {"name": "Hand", "position": [0.3, 1.2, 0.3]},
    {"name": "SwordHolster", "position": [-0.2, 1.0, -0.2], "children": [)" +
         weapon("Combo", "BloodParticleComboS") + ", " + weapon("Big", "BloodParticleBSword") + ", " +
         weapon("Mongol", "BloodParticlemogol") + R"(]},
    {"name": "AxeHolster", "position": [0.2, 1.0, -0.2], "children": [)" +
         weapon("Axe", "BloodParticleAxe") + ", " + weapon("Mace", "BloodGurz") + R"(]},
    {"name": "Quiver", "active": false},
    {"name": "SpearModel", "active": false, "components": [{"type": "Body", "kinematic": true}]},
    {"name": "Knife", "active": false},
    {"name": "Reach", "components": [{"type": "SphereCollider", "trigger": true, "radius": 1.5}, {"type": "LookAtWeapon"}]},
    {"name": "DrawSound", "components": [{"type": "SoundEmitter", "clip": "draw"}]},
    {"name": "BloodSound", "components": [{"type": "SoundEmitter", "clip": "blood"}]}]})";
}

// The posture is itself the name of a BotClass field: "isSit" adds `"isSit": true`, and an empty
// posture adds nothing. The text is pasted in unchecked, so it must be the exact field name.
std::string soldier(const Soldier& s) {
  std::string bot = R"({"type": "BotClass", "Refanimatorpp": "/Player", "health": )" + std::to_string(s.health);
  if (!s.posture.empty()) bot += R"(, ")" + s.posture + R"(": true)";
  bot += "}";
  return R"({"name": ")" + s.name + R"(", "tag": "mogollar", "position": )" + vec(s.position) + R"(, "components": [)" +
         bot + R"(, {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "centre": [0, 0.9, 0]},
         {"type": "Body", "kinematic": true}]})";
}

// The same component is written for all three scenes. Outside the game level there is no player,
// so the models become null and the fields that point at the player or the attack buttons are left
// out.
std::string market(bool game) {
  // The quotes are part of the result, because null has to stand in the JSON as a bare word and
  // not as a string.
  auto model = [game](const char* path) { return game ? std::string("\"") + path + "\"" : std::string("null"); };
  // Names, models and kPrices are parallel arrays in catalogue order, so a new or moved entry must
  // change in all three, and the loop bound with them. Entry 0 becomes Balta at price 100 with
  // picture item0. The last two entries have no model even in the game level.
  const char* names[7] = {"Balta", "Moğol Kılıcı", "Mızrak", "Gürz", "Büyük Kılıç", "Ot", "Sağlık İksiri"};
  const std::string models[7] = {model("/Player/AxeHolster/Axe"),
                                 model("/Player/SwordHolster/Mongol"),
                                 model("/Player/SpearModel"),
                                 model("/Player/AxeHolster/Mace"),
                                 model("/Player/SwordHolster/Big"),
                                 "null",
                                 "null"};
  std::string items;
  for (int i = 0; i < 7; ++i) {
    if (i) items += ", ";
    // The picture's key starts with a dotless ı, as does the key of the whole list below; typing a
    // plain i would make a different key.
    items += R"({"ItemName": ")" + std::string(names[i]) + R"(", "ItemPrice": )" + std::to_string(kPrices[i]) +
             R"(, "ımage": "item)" + std::to_string(i) + R"(", "ItemModel": )" + models[i] + "}";
  }
  // The inventory row is named as @InvRow, the template that kTemplates defines, whereas the other
  // object fields use scene paths.
  std::string m = R"({"type": "Market", "test1": "/Oyun", "txt": "/Canvas/Gold", "ShopMarcetAktiflik": "/Canvas/Shop",
      "ScrollViewPanel": "/Canvas/Shop/List", "arkaplan": ["/Canvas/Background"], "anaimage": "/Warning/Succes",
      "Errortext": "/Warning/Succes/Line", "imagesymbol": "/Warning/Succes/Icon", "warningimage": "warn",
      "succesimage": "ok", "sariimage": "owned", "slott": "@InvRow", "srollpanel": "/Canvas/Inventory/Rows",
      "envanterpanels": "/Canvas/Inventory", "uclu": "/Canvas/Trio", "HPotiontext": "/Canvas/Potion",
      "OTPotionText": "/Canvas/Herb", "Mizraktext": "/Canvas/Spears", "txtMZmesafe": "/Canvas/TooClose",
      "AxeSprite": "axe", "GurzSprite": "mace", "SwordMogolSprite": "mongol", "BSWordSprite": "big",
      "ComboSwordSprite": "combo", "ArrowSprite": "spear", "ıtemInfos": [)" +
                  items + "]";
  // Several objects are given under two fields, such as the axe as both "axe" and "Iaxe", so a
  // moved weapon needs each of its paths changed here.
  if (game)
    m +=
        R"(, "AttackButton": ["/Canvas/A0", "/Canvas/A1", "/Canvas/A2"], "button1": "/Canvas/A1", "button2": "/Canvas/A2",
      "playerExample": "/Player", "animasyonlar": "/Player", "animator": "/Player", "sagel": "/Player/Hand",
      "kilifleg": "/Player/SwordHolster", "axeleg": "/Player/AxeHolster", "kilic": "/Player/SwordHolster/Combo",
      "axe": "/Player/AxeHolster/Axe", "arrow": "/Player/Quiver", "gurz": "/Player/AxeHolster/Mace",
      "buyukilic": "/Player/SwordHolster/Big", "mogolkilic": "/Player/SwordHolster/Mongol",
      "combokilic": "/Player/SwordHolster/Combo", "Iaxe": "/Player/AxeHolster/Axe", "Iswordmogol": "/Player/SwordHolster/Mongol",
      "Iswordbuyuk": "/Player/SwordHolster/Big", "Igurz": "/Player/AxeHolster/Mace", "get": "/Player/DrawSound")";
  return m + "}";
}

// The player's machine: a rest state, one strike state for the four attack flags and one draw
// state for the draw flags, held until they drop so one press draws once. The strike calls the
// weapon events; the draw moves the weapon.
const char* kAssets = R"({
  "EnvanterAnim": {"length": 0.5, "tracks": [{"path": "Rows", "scale": [[0, [1, 1, 1]], [0.5, [1, 1, 1]]]}]},
  "uclu": {"length": 0.5},
  "test.strike": {"length": 1.0, "events": [{"time": 0.2, "call": "Cine"}, {"time": 0.25, "call": "EventRef"},
                   {"time": 0.4, "call": "SwordAttackEnabled"}, {"time": 0.45, "call": "SwordAttackDisabled"}]},
  "test.draw": {"length": 0.3, "events": [{"time": 0.15, "call": "varsay"}]},
  "test.player": {
    "parameters": {"runforest": "bool", "kos": "bool", "debugforest": "bool", "saldiribalta": "bool",
                   "saldiribalta2": "bool", "swordsaldiri": "bool", "thrustslash": "bool", "draw": "bool",
                   "drawback": "bool", "axedraw": "bool", "axedrawback": "bool", "cntrlswordandaxe": "trigger",
                   "mz_set": "trigger", "mz_get": "trigger", "animspeed": {"type": "float", "default": 1}},
    "states": [{"name": "idle"}, {"name": "strike", "clip": "test.strike", "speedParameter": "animspeed"},
               {"name": "draw", "clip": "test.draw"}],
    "transitions": [
      {"from": "*", "to": "strike", "when": ["saldiribalta"]}, {"from": "*", "to": "strike", "when": ["saldiribalta2"]},
      {"from": "*", "to": "strike", "when": ["swordsaldiri"]}, {"from": "*", "to": "strike", "when": ["thrustslash"]},
      {"from": "strike", "to": "idle", "when": ["!saldiribalta", "!saldiribalta2", "!swordsaldiri", "!thrustslash"]},
      {"from": "idle", "to": "draw", "when": ["draw"]}, {"from": "idle", "to": "draw", "when": ["drawback"]},
      {"from": "idle", "to": "draw", "when": ["axedraw"]}, {"from": "idle", "to": "draw", "when": ["axedrawback"]},
      {"from": "draw", "to": "idle", "exitTime": 1.0, "when": ["!draw", "!drawback", "!axedraw", "!axedrawback"]}]}
})";

const char* kTemplates = R"({
  "InvRow": {"name": "InvRow", "components": [{"type": "Rect"}], "children": [
    {"name": "Back", "components": [{"type": "Rect"}, {"type": "Image"}]},
    {"name": "Use", "components": [{"type": "Rect"}, {"type": "Image"}, {"type": "Button"}], "children": [
      {"name": "Text", "components": [{"type": "Rect"}, {"type": "Label"}]}]},
    {"name": "Picture", "components": [{"type": "Rect"}, {"type": "Image"}]},
    {"name": "Name", "components": [{"type": "Rect"}, {"type": "Label"}]}]}
})";

}  // namespace

// Index 0 is the menu, 1 the game level, and any other index gets neither the player nor the menu
// field. `level` has an effect only at index 1. The clips and the row template go into each scene
// text, so each file can be loaded on its own.
std::string sceneText(int buildIndex, const Level& level) {
  const bool menu = buildIndex == 0;
  const bool game = buildIndex == 1;
  std::string objects = canvas(game);
  // The warning box has a UI root of its own, which is why its paths start at /Warning and not
  // /Canvas.
  objects += R"(, {"name": "Warning", "components": [{"type": "UiRoot"}], "children": [)" +
             rect("Succes", kImage, rect("Line", kLabel) + ", " + rect("Icon", kImage), false) + "]}";
  std::string manager = R"({"type": "test", "levelload": "/Oyun", "Gold": "/Canvas/Gold", "quest": "/Oyun",
      "questend": "Kazandın", "titleend": "Zafer")";
  if (menu) manager += R"(, "Menulevel": "/Canvas")";
  manager += "}";
  // The manager, market, inventory, quest, loader and fade components all sit on this one object,
  // so the single path /Oyun serves for each reference between them.
  objects += R"(, {"name": "Oyun", "components": [)" + manager + ", " + market(game) + R"(, {"type": "Envanter"},
      {"type": "Quest", "GorevPanel": "/Canvas/GorevPanel", "Title": "Görev", "Quest_": "Askerleri yen"},
      {"type": "loadlevel", "tst": "/Oyun", "alpha": "/Oyun"}, {"type": "SingletonAlpha", "Alpha": "/Canvas/Curtain"}]})";
  if (game) {
    objects += ", " + player(level);
    for (const Soldier& s : level.soldiers) objects += ", " + soldier(s);
  }
  return R"({"name": "Scene )" + std::to_string(buildIndex) + R"(", "assets": )" + kAssets + R"(, "templates": )" +
         kTemplates + R"(, "objects": [)" + objects + "]}";
}

ShopWorld::ShopWorld(const std::string& name) {
  // The name and the process id keep test processes running side by side apart; two worlds alive
  // in one process need different names. Leftovers of an earlier run are removed, so the store
  // starts empty.
  folder = std::filesystem::temp_directory_path() / ("warrior-shop-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // Every engine subsystem and game component, as the runners register them.
  app::registerAll(engine);
  prefs = std::make_unique<eng::Prefs>(eng::Prefs::open(folder / "prefs.db"));
  audio = std::make_unique<eng::RecordingAudio>(engine.clock());
  engine.setService<eng::Prefs>(prefs.get());
  engine.setService<eng::AudioOutput>(audio.get());
  engine.setService<eng::input::InputState>(&input);
}

ShopWorld::~ShopWorld() {
  // The services are cleared while the engine and the objects they point to are still alive. The
  // members are destroyed after this body in reverse order, with the engine last, so it would
  // otherwise hold dead pointers for a while.
  engine.setService<eng::Prefs>(nullptr);
  engine.setService<eng::AudioOutput>(nullptr);
  engine.setService<eng::SceneLoader>(nullptr);
  std::error_code ec;
  // The error code overload is used so that a failed cleanup does not throw out of the destructor.
  std::filesystem::remove_all(folder, ec);
}

// All three files are written whichever index is loaded, so a scene change during the test finds
// its target. Starting at the menu with soldiers in `level` puts them into the file of scene 1,
// ready for when the game goes there.
void ShopWorld::start(int buildIndex, const Level& level, std::uint64_t seed) {
  std::vector<std::string> files;
  for (int i = 0; i <= 2; ++i) {
    const std::string file = (folder / ("scene" + std::to_string(i) + ".json")).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the loader can read it.
    std::ofstream(file) << sceneText(i, level);
    files.push_back(file);
  }
  engine.setSeed(seed);
  // On a second start() the assignment below destroys the previous loader, so the engine must let
  // go of it first.
  engine.setService<eng::SceneLoader>(nullptr);
  loader = std::make_unique<eng::SceneLoader>(engine, eng::BuildTable(files));
  engine.setService<eng::SceneLoader>(loader.get());
  // A failed load returns from start() here, before the first tick; the calling test itself
  // carries on.
  ASSERT_TRUE(loader->load(buildIndex)) << loader->lastError();
  run(0.02);
}

void ShopWorld::reopenStore() {
  engine.setService<eng::Prefs>(nullptr);
  // The old store is closed before the file is opened again. Assigning directly would open the
  // second store while the first was still open, and the test would not show what was really kept
  // on disk.
  prefs.reset();
  prefs = std::make_unique<eng::Prefs>(eng::Prefs::open(folder / "prefs.db"));
  engine.setService<eng::Prefs>(prefs.get());
}

void ShopWorld::run(double seconds) {
  // Rounds to the nearest whole tick: 0.3 s gives 15 ticks, and anything under 0.01 s gives none.
  const long ticks = std::lround(seconds / 0.02);
  for (long i = 0; i < ticks; ++i) {
    // The input is opened and closed on idle ticks too, with no events between, so each engine
    // tick sees a finished input state.
    input.beginTick();
    input.endEvents(0.02f);
    engine.tick(0.02f);
  }
}

void ShopWorld::pressKey(eng::input::Key key) {
  input.beginTick();
  input.setKey(key, true);
  input.endEvents(0.02f);
  engine.tick(0.02f);
  // A second tick releases the key, so a later call counts as a new press. One call therefore
  // moves the game on by 0.04 s.
  input.beginTick();
  input.setKey(key, false);
  input.endEvents(0.02f);
  engine.tick(0.02f);
}

eng::GameObject& ShopWorld::object(const std::string& path) const {
  eng::GameObject* go = engine.scene()->findByPath(path);
  // Records the missing path as a test failure, but the reference is formed all the same, so
  // callers must ask for objects that exist; shown() is the one to use for an object that may be
  // absent.
  if (!go) ADD_FAILURE() << "no object at " << path;
  return *go;
}

Market& ShopWorld::market() const { return *object("/Oyun").component<Market>(); }
Market& ShopWorld::market_at(const std::string& path) const { return *object(path).component<Market>(); }
test& ShopWorld::manager() const { return *object("/Oyun").component<test>(); }
Control& ShopWorld::control() const { return *object("/Player").component<Control>(); }
BotClass& ShopWorld::soldier(const std::string& name) const { return *object("/" + name).component<BotClass>(); }
eng::ui::Label& ShopWorld::label(const std::string& path) const { return *object(path).component<eng::ui::Label>(); }
eng::ui::Button& ShopWorld::button(const std::string& path) const { return *object(path).component<eng::ui::Button>(); }

// An absent object counts as not shown and records no failure. An active object under an inactive
// parent is not shown either, so a row inside the closed shop gives false.
bool ShopWorld::shown(const std::string& path) const {
  eng::GameObject* go = engine.scene()->findByPath(path);
  return go && go->activeInHierarchy();
}

bool ShopWorld::click(const std::string& path) { return engine.scene()->module<eng::ui::UiSystem>().click(path); }

eng::GameObject& ShopWorld::shopRow(int i) const {
  // The row is found by its position in the list, so this relies on the rows standing in catalogue
  // order: shopRow(2) is the spears.
  eng::Transform* row = object("/Canvas/Shop/List").transform().child(i);
  if (!row) ADD_FAILURE() << "no shop row " << i;
  return row->gameObject();
}

std::vector<eng::GameObject*> ShopWorld::inventoryRows() const {
  std::vector<eng::GameObject*> rows;
  // Rows already marked as destroyed can still be among the children, so they are skipped and the
  // result counts only live rows.
  for (eng::Transform* t : object("/Canvas/Inventory/Rows").transform().children())
    if (!t->gameObject().destroyed()) rows.push_back(&t->gameObject());
  return rows;
}

bool ShopWorld::logged(eng::LogLevel level, const std::string& text) { return engine.log().contains(level, text); }

}  // namespace shoptest
