/*
 * Builds a disposable game for the flow tests: seven generated scene files and a saved-data store
 * in a temporary folder, with the engine's services wired to them. The constructor prepares
 * everything but loads no scene; start() does that, and run() then advances the clock in fixed
 * 0.02 s ticks. The accessors look objects up by path in the current scene on each call, so they
 * need a successful start() first, and a reference should be fetched again after a scene change.
 * The paths they use are spelled out in the generated JSON, and the two must be changed together.
 */
#include "tests/support/FlowWorld.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>

#include <fstream>

#include "dialog/DialogRegistration.h"
#include "dialog/Quest.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "flow/FlowRegistration.h"
#include "flow/SingletonAlpha.h"
#include "flow/loadlevel.h"
#include "flow/test.h"

namespace flowtest {

std::string sceneText(int buildIndex, const SceneOptions& o) {
  // Well-formed JSON, so the trouble lies in the component type "Nope" and not in the parsing.
  if (o.broken) return R"({ "name": "Broken", "objects": [ { "name": "X", "components": [ { "type": "Nope" } ] } ] })";
  // The number goes into the scene's name and its quest and victory texts, so a test can tell
  // whose text is on screen: scene 3 says "Görev 3".
  const std::string n = std::to_string(buildIndex);
  // Each raw literal ends at the first closing parenthesis followed by a double quote, so the JSON
  // inside must not contain that pair.
  std::string t = R"({ "name": "Scene )" + n + R"(", "objects": [
  { "name": "Canvas", "components": [ { "type": "UiRoot" } ], "children": [
    { "name": "Gold", "components": [ { "type": "Rect" }, { "type": "Label", "text": "-" } ] },
    { "name": "Sound", "components": [ { "type": "SoundEmitter", "clip": "click" } ] },
    { "name": "Options", "components": [ { "type": "Rect" }, { "type": "Button" } ] },
    { "name": "GorevPanel", "active": false, "components": [ { "type": "Rect" }, { "type": "Image" } ], "children": [
      { "name": "Title", "components": [ { "type": "Rect" }, { "type": "Label" } ] },
      { "name": "Close", "components": [ { "type": "Rect" }, { "type": "Button",
          "onClick": [ { "target": "/Oyun", "component": "Quest", "op": "PanelFalse" } ] } ] },
      { "name": "Body", "components": [ { "type": "Rect" }, { "type": "Label" } ] },
      { "name": "Action", "active": false, "components": [ { "type": "Rect" }, { "type": "Button" } ], "children": [
        { "name": "Text", "components": [ { "type": "Rect" }, { "type": "Label" } ] } ] } ] },
    { "name": "Hint", "active": false, "components": [ { "type": "Rect" }, { "type": "Label", "text": "Kuleye dikkat" } ] },
    { "name": "Curtain", "components": [ { "type": "Rect" }, { "type": "Image", "color": "#000000", "hitTarget": false } ] }
  ] },
  { "name": "Warning", "components": [ { "type": "UiRoot" } ], "children": [
    { "name": "Succes", "active": false, "components": [ { "type": "Rect" }, { "type": "Image" } ], "children": [
      { "name": "Line", "components": [ { "type": "Rect" }, { "type": "Label" } ] },
      { "name": "Icon", "components": [ { "type": "Rect" }, { "type": "Image" } ] } ] } ] },
  { "name": "Oyun", "components": [
    { "type": "test", "levelload": "/Oyun", "Gold": "/Canvas/Gold", "quest": "/Oyun",)";
  // The optional entry brings its own trailing comma, which keeps the object valid with or without
  // it.
  if (o.menu) t += R"( "Menulevel": "/Canvas",)";
  t += R"( "anaimage": "/Warning/Succes", "Errortext": "/Warning/Succes/Line", "imagesymbol": "/Warning/Succes/Icon",
      "succesimage": "ok", "warningimage": "warn", "butonclick": [ "/Canvas/Options" ], "butonclicksound": "/Canvas/Sound",
      "questend": "Kazandın )" +
       n + R"(", "titleend": "Zafer", "Title_": "Görev Başarısız", "Quest_": "Köylüye dokundun" },
    { "type": "Quest", "GorevPanel": "/Canvas/GorevPanel", "Title": "Görev )" +
       n + R"(", "Quest_": "Askerleri yen",
      "level6": )" +
       std::string(o.level6 ? "true" : "false") + R"(, "kaleuyari": "/Canvas/Hint" },
    { "type": "loadlevel", "tst": "/Oyun", "alpha": "/Oyun" },
    { "type": "SingletonAlpha", "Alpha": "/Canvas/Curtain" } ] }
] })";
  return t;
}

FlowWorld::FlowWorld(const std::string& name, int brokenIndex) {
  // The process id keeps parallel test processes apart. Within one process each living world needs
  // its own name, because the next line deletes whatever the folder holds.
  folder = std::filesystem::temp_directory_path() / ("warrior-flow-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::vector<std::string> files;
  // Index 0 is the menu and index 6 sets level6. A brokenIndex outside 0 to 6 breaks no scene.
  for (int i = 0; i <= 6; ++i) {
    const std::string file = (folder / ("scene" + std::to_string(i) + ".json")).string();
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anything loads it.
    std::ofstream(file) << sceneText(i, SceneOptions{i == 0, i == 6, i == brokenIndex});
    files.push_back(file);
  }
  // Scenes name their components by type, so the types are registered before start() can load one.
  eng::ui::registerUi(engine);
  eng::registerAudio(engine);
  flow::registerFlow(engine);
  dialog::registerDialog(engine);
  prefs = std::make_unique<eng::Prefs>(eng::Prefs::open(folder / "prefs.db"));
  loader = std::make_unique<eng::SceneLoader>(engine, eng::BuildTable(files));
  quality = std::make_unique<eng::GraphicsQuality>(engine.log());
  audio = std::make_unique<eng::RecordingAudio>(engine.clock());
  // The engine is handed plain pointers; the unique_ptr members keep ownership.
  engine.setService<eng::Prefs>(prefs.get());
  engine.setService<eng::SceneLoader>(loader.get());
  engine.setService<eng::GraphicsQuality>(quality.get());
  engine.setService<eng::AudioOutput>(audio.get());
}

FlowWorld::~FlowWorld() {
  engine.setService<eng::Prefs>(nullptr);
  std::error_code ec;
  // The error_code overload reports failure without throwing, which matters in a destructor.
  std::filesystem::remove_all(folder, ec);
}

void FlowWorld::reopenStore() {
  // Withdraws the pointer before the store dies. The reset() matters too: assignment alone would
  // open the new store while the old one still held the file. What a test reads afterwards comes
  // from disk.
  engine.setService<eng::Prefs>(nullptr);
  prefs.reset();
  prefs = std::make_unique<eng::Prefs>(eng::Prefs::open(folder / "prefs.db"));
  engine.setService<eng::Prefs>(prefs.get());
}

void FlowWorld::start(int buildIndex) {
  // ASSERT_TRUE leaves only this function, which must return void for it; the calling test
  // continues unless it checks for the failure. The tick after a good load gives the scene its
  // first step.
  ASSERT_TRUE(loader->load(buildIndex)) << loader->lastError();
  engine.tick(0.02f);
}

void FlowWorld::run(double seconds) {
  // Rounded, because the quotient can land just under a whole number and truncation would drop a
  // tick. 0.5 s gives 25 ticks; under 0.01 s gives none.
  const long ticks = std::lround(seconds / 0.02);
  for (long i = 0; i < ticks; ++i) engine.tick(0.02f);
}

int FlowWorld::buildIndex() const { return engine.scene() ? engine.scene()->buildIndex() : -1; }

int FlowWorld::sceneLoads() { return engine.log().count(eng::LogLevel::Event, "scene"); }

test& FlowWorld::manager() const { return *engine.scene()->findByPath("/Oyun")->component<test>(); }
loadlevel& FlowWorld::sceneLoader() const { return *engine.scene()->findByPath("/Oyun")->component<loadlevel>(); }
Quest& FlowWorld::quest() const { return *engine.scene()->findByPath("/Oyun")->component<Quest>(); }
SingletonAlpha& FlowWorld::fade() const { return *engine.scene()->findByPath("/Oyun")->component<SingletonAlpha>(); }
eng::GameObject& FlowWorld::panel() const { return *engine.scene()->findByPath("/Canvas/GorevPanel"); }

// The path must name an object with a Label. A wrong one is reported by name, but EXPECT_NE does
// not stop the function.
eng::ui::Label& FlowWorld::label(const std::string& path) const {
  eng::GameObject* go = engine.scene()->findByPath(path);
  EXPECT_NE(go, nullptr) << path;
  return *go->component<eng::ui::Label>();
}

eng::ui::Image& FlowWorld::curtain() const {
  return *engine.scene()->findByPath("/Canvas/Curtain")->component<eng::ui::Image>();
}

// A missing object counts as not shown, and so does one under an inactive parent:
// /Warning/Succes/Line is hidden for as long as Succes is.
bool FlowWorld::shown(const std::string& path) const {
  eng::GameObject* go = engine.scene()->findByPath(path);
  return go && go->activeInHierarchy();
}

bool FlowWorld::click(const std::string& path) { return engine.scene()->module<eng::ui::UiSystem>().click(path); }

}  // namespace flowtest
