// The menus, settings, pause and music on the real level files, run after run: the store is
// the player's, each run a new engine over it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include <glm/geometric.hpp>
#include "app/Setup.h"
#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/Transform.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenes/WindowMode.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "flow/Duraklat.h"
#include "flow/SaveKeys.h"
#include "flow/SettingsKeys.h"
#include "flow/TusAtama.h"
#include "flow/musicsingleton.h"
#include "flow/ortapanel.h"

namespace {

using eng::input::Key;
// Drives the game through headless services and input and checks what its menus, pause, key
// rebinding and stored settings do. A test builds a GameRun over the fixture's store file, loads a
// scene by build index, then clicks, slides and presses keys while stepping time itself in fixed
// ticks. Results are read back from the engine clock, the sound records, the window, the input
// settings and the labels. To show that a setting lasts, a test ends one GameRun in an inner block
// and opens a second on the same file. The fixture clears that file's folder before and after a
// test, so nothing passes between tests.
const std::string kLevels = std::string(WARRIOR_SOURCE_DIR) + "/levels";
constexpr float kStep = 0.02f;

// One run of the game: its engine and services over the player's store.
struct GameRun {
  // The store and the seed go in before the types are registered and the services and input are
  // built over the engine. No scene is loaded here, so a test can still write to prefs and have
  // the first load find the values.
  explicit GameRun(const std::filesystem::path& store) : prefs(eng::Prefs::open(store)) {
    engine.setSeed(5);
    engine.setService<eng::Prefs>(&prefs);
    app::registerAll(engine);
    services = std::make_unique<app::HeadlessServices>(engine, kLevels);
    input = std::make_unique<app::HeadlessInput>(engine);
    engine.setService<eng::WindowMode>(&window);
  }
  // The order matters: an empty scene replaces the played one and gets a tick while input and
  // services still exist, then those two go. The engine outlives prefs, which is declared after
  // it, so its pointer to the store is cleared last.
  ~GameRun() {
    engine.setScene(engine.makeScene("end"));
    engine.tick(kStep);
    input.reset();
    services.reset();
    engine.setService<eng::Prefs>(nullptr);
  }
  // The tick after the load brings the new scene through its first step before the test looks at
  // it. The assertion returns from this helper only, so after a failed load the test's next
  // statement still runs.
  void load(int index) {
    ASSERT_TRUE(services->scenes.load(index));
    tick();
  }
  void tick() {
    input->beforeTick(kStep);
    engine.tick(kStep);
  }
  // Time is turned into whole ticks by rounding: 0.5 s is 25 ticks, 0.38 s is 19 and 0.04 s is 2.
  // Ticks are counted even while the game clock is stopped, so a paused run still steps the
  // engine.
  void run(double seconds) {
    for (long i = 0, n = std::lround(seconds / kStep); i < n; ++i) tick();
  }
  // Dereferenced without a check: the active scene must hold a Duraklat.
  Duraklat& pause() { return *scene().findComponent<Duraklat>(); }
  // Down this tick, up the next.
  void press(Key k) {
    // The key changes after beforeTick and before the engine's tick, in both halves. A press
    // therefore costs two ticks, which count when a test adds up game time.
    input->beforeTick(kStep);
    input->input.setKey(k, true);
    engine.tick(kStep);
    input->beforeTick(kStep);
    input->input.setKey(k, false);
    engine.tick(kStep);
  }
  eng::Scene& scene() { return *engine.scene(); }
  // Neither click nor slide ticks the engine. A check straight after one sees what the handler did
  // on the spot; anything done in an update needs a tick first.
  bool click(const std::string& path) { return scene().module<eng::ui::UiSystem>().click(path); }
  bool slide(const std::string& path, float v) { return scene().module<eng::ui::UiSystem>().setSlider(path, v); }
  // A path that finds nothing reads as not shown, the same as a hidden object, so a false result
  // does not prove that the object exists.
  bool shown(const std::string& path) {
    eng::GameObject* go = scene().findByPath(path);
    return go && go->activeInHierarchy();
  }
  std::string text(const std::string& path) {
    eng::GameObject* go = scene().findByPath(path);
    return go ? go->component<eng::ui::Label>()->text() : "<none>";
  }
  // What the playing music sounds at now.
  float musicVolume() {
    // Takes the first music record whose voice still has settings, and reads the level from those
    // settings, not from the record, so changes made since the track started count. With no such
    // voice the result is -1, which no expected volume comes near.
    for (const eng::PlayRecord& p : services->audio.plays())
      if (p.clip == "music")
        if (const eng::PlaySettings* s = services->audio.settings(p.voice)) return s->volume;
    return -1.0f;
  }

  // Declared first and so destroyed last: the members below are built after it and go before it.
  eng::Engine engine;
  eng::Prefs prefs;
  eng::WindowMode window;  // as the desktop program has it
  // Held by pointer so that they can be built after the types are registered and released in a
  // chosen order in the destructor.
  std::unique_ptr<app::HeadlessServices> services;
  std::unique_ptr<app::HeadlessInput> input;
};

class Settings : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's store. Clearing
  // the folder here as well covers a killed process that left one behind under the same id.
  Settings() : folder(std::filesystem::temp_directory_path() / ("warrior-settings-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder);
  }
  // The error_code form reports a failed removal through ec, where the other form would throw out
  // of a destructor.
  ~Settings() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  // The path stays the same for the whole test, which is what lets a second GameRun read what the
  // first one stored.
  std::filesystem::path store() const { return folder / "prefs.sqlite"; }
  std::filesystem::path folder;
};

TEST_F(Settings, OneMusicPlayerPlaysOnAcrossMenuAndLevels) {
  GameRun r(store());
  r.load(0);
  // Remembered as a bare pointer and compared after later loads: the test holds only if this very
  // object survives them.
  eng::GameObject* player = r.engine.keptAlive();
  ASSERT_NE(player, nullptr);
  // A level, back to the menu, then another level: the return matters because the menu scene
  // brings a player of its own again.
  for (int index : {1, 0, 2}) {
    SCOPED_TRACE(index);
    r.load(index);
    r.run(0.5);
    EXPECT_EQ(r.engine.keptAlive(), player) << "the first player is the one kept";
    EXPECT_EQ(musicsingleton::playing(r.engine), player->component<musicsingleton>()->source);
    // The scene's own player (the first of the two of that name; the kept one came in last)
    // stood down, leaving its object and its silent source.
    eng::GameObject* own = r.scene().findByPath("/Muzik[0]");
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, player);
    EXPECT_EQ(own->component<musicsingleton>(), nullptr);
    EXPECT_NE(own->component<eng::SoundEmitter>(), nullptr);
  }
  // Counts starts, not voices now sounding, so a track stopped and started again would show up as
  // 2.
  EXPECT_EQ(r.services->audio.count("music"), 1) << "never restarted, never a second track";
}

TEST_F(Settings, VolumesReachTheSoundsAndOutliveTheRun) {
  {
    // The block ends this run, and with it its use of the store, before the next run opens the
    // same file.
    GameRun r(store());
    r.load(0);
    EXPECT_NEAR(r.musicVolume(), 0.6f, 1e-5f) << "the scene's music level";
    ASSERT_TRUE(r.click("/AnaMenu/AyarlarAc"));
    ASSERT_TRUE(r.shown("/Ayarlar/Secenekler"));
    ASSERT_TRUE(r.slide("/Ayarlar/Secenekler/Muzik", 0.2f));
    EXPECT_NEAR(r.musicVolume(), 0.2f, 1e-5f) << "at once, while it plays";
    ASSERT_TRUE(r.slide("/Ayarlar/Secenekler/Muzik", 0.0f));
    EXPECT_NEAR(r.musicVolume(), 0.0f, 1e-6f) << "the slider's minimum";
    // The music level is left at 0.4, neither the default nor the minimum, so that the second run
    // can tell a restored value from either.
    ASSERT_TRUE(r.slide("/Ayarlar/Secenekler/Muzik", 0.4f));
    ASSERT_TRUE(r.click("/Ayarlar/Secenekler/AyarlarAc"));
    ASSERT_TRUE(r.slide("/Ayarlar/AyarlarEkrani/AnaSes", 0.5f));
    EXPECT_NEAR(r.musicVolume(), 0.2f, 1e-5f) << "music 0.4 under master 0.5";
    ASSERT_TRUE(r.click("/Ayarlar/AyarlarEkrani/Geri"));
    // Changed after the master, and checked only in the second run, through the volume of a click
    // sound.
    ASSERT_TRUE(r.slide("/Ayarlar/Secenekler/VurusSesi", 0.25f));
    r.services->audio.clear();
    r.click("/AnaMenu/Devam");  // the click sound: an effect
  }
  GameRun next(store());
  next.load(0);
  // The same product as before, 0.4 x 0.5, now from stored values with no slider touched in this
  // run.
  EXPECT_NEAR(next.musicVolume(), 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(next.scene().findByPath("/Ayarlar/Secenekler/Muzik")->component<eng::ui::Slider>()->value(), 0.4f);
  EXPECT_FLOAT_EQ(next.scene().findByPath("/Ayarlar/AyarlarEkrani/AnaSes")->component<eng::ui::Slider>()->value(),
                  0.5f);
  // Empties the records so that the last one found below comes from this click.
  next.services->audio.clear();
  next.click("/AnaMenu/AyarlarAc");
  ASSERT_FALSE(next.services->audio.plays().empty());
  const eng::PlayRecord& click = next.services->audio.plays().back();
  EXPECT_EQ(click.clip, "click");
  // The product is 0.7 x 0.25 x 0.5 = 0.0875; the music slider's 0.4 has no part in it.
  EXPECT_NEAR(click.volume, 0.7f * 0.25f * 0.5f, 1e-5f) << "its own level, the effects and the master";
}

TEST_F(Settings, PauseStopsSoldiersTimersAndRoutinesAndResumeRestartsThem) {
  GameRun r(store());
  // Marks the first-run lesson as done before the level loads, so that it does not get in the way
  // of the quest panel and the shop.
  r.prefs.setString(keys::Tutorial, keys::TutorialDone);
  r.load(1);
  // Stops well short of the quest's 1.3 s call. About 0.54 s have passed when the pause begins;
  // the 3 s spent paused would carry the call past its time if they counted, and the 1 s run after
  // resuming does.
  r.run(0.5);
  eng::Transform& patrol = r.scene().findByPath("/Askerler/Devriye")->transform();
  r.press(Key::Escape);  // the tick it goes down still steps: the pause starts after it
  const eng::Vec3 before = patrol.position();
  EXPECT_EQ(r.engine.clock().timeScale(), 0.0f);
  EXPECT_TRUE(r.shown("/Ayarlar/Secenekler"));
  // The open panel alone takes the pointer: the shop button beside it does not react.
  const eng::GameObject& shopButton = *r.scene().findByPath("/Dukkan/DukkanAc");
  // Takes the point from the button's own bounds, so the test does not depend on where the layout
  // puts it.
  const eng::Vec2 centre = shopButton.component<eng::ui::Rect>()->screenBounds().centre();
  EXPECT_EQ(r.scene().module<eng::ui::UiSystem>().hitTest(centre), nullptr);
  r.run(3.0);
  EXPECT_EQ(patrol.position(), before) << "the patrol stands";
  EXPECT_FALSE(r.shown("/Gorev/GorevPanel")) << "the quest's 1.3 s call waits with the clock";
  r.press(Key::Escape);
  EXPECT_EQ(r.engine.clock().timeScale(), 1.0f);
  EXPECT_FALSE(r.shown("/Ayarlar/Secenekler"));
  r.run(1.0);
  EXPECT_TRUE(r.shown("/Gorev/GorevPanel"));
  EXPECT_NE(patrol.position(), before) << "the patrol walks on";

  // The shop stops time while it is open; the options panel's resume button works as Escape.
  ASSERT_TRUE(r.click("/Dukkan/DukkanAc"));
  // The shop's hold on the clock is read after a tick, whereas the pause button's effect further
  // down is read straight after its click.
  r.tick();
  EXPECT_EQ(r.engine.clock().timeScale(), 0.0f);
  ASSERT_TRUE(r.click("/Dukkan/DukkanPaneli/Kapat"));
  r.tick();
  EXPECT_EQ(r.engine.clock().timeScale(), 1.0f);
  ASSERT_TRUE(r.click("/DuraklatDugmesi/Dugme"));
  EXPECT_EQ(r.engine.clock().timeScale(), 0.0f);
  ASSERT_TRUE(r.click("/Ayarlar/Secenekler/Devam"));
  EXPECT_EQ(r.engine.clock().timeScale(), 1.0f);

  // A scene left while stopped (by any road, the shop open under the pause too) does not hand
  // its stopped clock on. Escape would close the shop: the pause over it comes as the window's
  // loss of focus brings it.
  ASSERT_TRUE(r.click("/Dukkan/DukkanAc"));
  r.tick();
  // Called directly because the Escape key would close the shop and leave no pause on top of it.
  r.pause().Durdur();
  // Holds are kept by name, one for each cause of the stop. Time runs again only when the last one
  // is gone, so the next scene must start with none, not with one fewer.
  EXPECT_EQ(r.engine.clock().holds.names().size(), 2u) << "the shop's and the pause's";
  ASSERT_TRUE(r.services->scenes.load(2));
  r.tick();
  EXPECT_EQ(r.engine.clock().timeScale(), 1.0f);
  EXPECT_TRUE(r.engine.clock().holds.names().empty());

  // Leaving for the main menu from the pause, the shop open beneath it, gets there (the curtain
  // waits on game time) and gives the menu normal time.
  ASSERT_TRUE(r.click("/Dukkan/DukkanAc"));
  r.tick();
  r.pause().Durdur();
  ASSERT_TRUE(r.click("/Ayarlar/Secenekler/AnaMenu"));
  // Longer than the curtain takes, so the menu is reached only if the curtain's clock really runs.
  r.run(0.5);
  EXPECT_EQ(r.scene().buildIndex(), 0);
  EXPECT_EQ(r.engine.clock().timeScale(), 1.0f);
}

TEST_F(Settings, ResumingFromAPauseOverTheShopLeavesTimeStoppedUntilTheShopCloses) {
  GameRun r(store());
  r.prefs.setString(keys::Tutorial, keys::TutorialDone);
  r.load(1);
  r.run(0.5);
  ASSERT_TRUE(r.click("/Dukkan/DukkanAc"));
  r.tick();
  ASSERT_EQ(r.engine.clock().timeScale(), 0.0f);
  r.pause().Durdur();  // as the window's loss of focus does
  ASSERT_TRUE(r.shown("/Ayarlar/Secenekler"));
  ASSERT_TRUE(r.click("/Ayarlar/Secenekler/Devam"));
  EXPECT_FALSE(r.shown("/Ayarlar/Secenekler"));
  // Time is compared exactly below: a stopped clock adds nothing, so no rounding can creep in over
  // the 100 ticks.
  const double stoppedAt = r.engine.clock().time;
  r.run(2.0);
  EXPECT_EQ(r.engine.clock().timeScale(), 0.0f) << "the shop is still open";
  EXPECT_EQ(r.engine.clock().time, stoppedAt);
  ASSERT_TRUE(r.click("/Dukkan/DukkanPaneli/Kapat"));
  r.tick();
  EXPECT_EQ(r.engine.clock().timeScale(), 1.0f);
  r.run(1.0);
  // The run adds about 1 s; the 0.1 s of slack takes up rounding in the steps.
  EXPECT_GT(r.engine.clock().time, stoppedAt + 0.9);
}

// The pause key goes back a step where there is one: an open shop or inventory closes (the
// game goes on), a settings screen gives way to the options panel, the options panel resumes.
TEST_F(Settings, ThePauseKeyOrBGoesBackAStep) {
  GameRun r(store());
  r.prefs.setString(keys::Tutorial, keys::TutorialDone);
  r.load(1);
  r.run(0.5);
  // The two buttons open different panels, yet both panels are checked after the key, so closing
  // one by showing the other would fail.
  for (const char* open : {"/Dukkan/DukkanAc", "/Dukkan/EnvanterAc"}) {
    SCOPED_TRACE(open);
    ASSERT_TRUE(r.click(open));
    r.tick();
    ASSERT_EQ(r.engine.clock().timeScale(), 0.0f);
    r.press(Key::Escape);
    EXPECT_FALSE(r.shown("/Dukkan/DukkanPaneli"));
    EXPECT_FALSE(r.shown("/Dukkan/EnvanterPaneli"));
    EXPECT_FALSE(r.shown("/Ayarlar/Secenekler")) << "closed, not paused over";
    EXPECT_EQ(r.engine.clock().timeScale(), 1.0f);
  }
  r.press(Key::Escape);
  ASSERT_TRUE(r.shown("/Ayarlar/Secenekler"));
  ASSERT_TRUE(r.click("/Ayarlar/Secenekler/AyarlarAc"));
  r.press(Key::Escape);
  EXPECT_TRUE(r.shown("/Ayarlar/Secenekler")) << "back from the settings screen";
  EXPECT_FALSE(r.shown("/Ayarlar/AyarlarEkrani"));
  // Going back from the settings screen is one step only: the pause's hold stays until the options
  // panel itself is left.
  EXPECT_EQ(r.engine.clock().timeScale(), 0.0f);
  r.press(Key::Escape);
  EXPECT_FALSE(r.shown("/Ayarlar/Secenekler"));
  EXPECT_EQ(r.engine.clock().timeScale(), 1.0f);
}

TEST_F(Settings, MouseScreenAndPresetAreShownAppliedAndKept) {
  {
    GameRun r(store());
    r.load(0);
    ASSERT_TRUE(r.click("/AnaMenu/AyarlarAc"));
    ASSERT_TRUE(r.click("/Ayarlar/Secenekler/AyarlarAc"));
    const std::string screen = "/Ayarlar/AyarlarEkrani";
    EXPECT_EQ(r.text(screen + "/Secili"), "Seçili: Yüksek") << "the preset a fresh run starts with";
    ASSERT_TRUE(r.slide(screen + "/FareHizi", 2.0f));
    ASSERT_TRUE(r.click(screen + "/FareTers"));
    ASSERT_TRUE(r.click(screen + "/TamEkran"));
    ASSERT_TRUE(r.click(screen + "/Orta"));
    // The tick comes before the checks so that settings applied in an update have reached the
    // input and the window.
    r.tick();
    // The slider's 2.0 arrives at the input as 0.2, a tenth of its value.
    EXPECT_FLOAT_EQ(r.input->input.axisSettings().mouseSensitivity, 0.2f);
    EXPECT_TRUE(r.input->input.axisSettings().invertMouseY);
    EXPECT_TRUE(r.window.fullscreen());
    EXPECT_EQ(r.text(screen + "/TamEkran/Yazi"), "Tam Ekran");
    EXPECT_EQ(r.text(screen + "/FareTers/Yazi"), "Ters: Açık");
    EXPECT_EQ(r.text(screen + "/Secili"), "Seçili: Orta");
    // Looks up the preset button's image afresh at each call, so it gives the colour at that
    // moment.
    const auto colour = [&](const char* button) {
      return r.scene().findByPath(screen + "/" + button)->component<eng::ui::Image>()->color();
    };
    EXPECT_NE(colour("Orta"), colour("Yuksek")) << "the chosen one is lit";
    // Two buttons that are not chosen must match, which shows that the difference above comes from
    // the choice and not from each button having its own colour.
    EXPECT_EQ(colour("Dusuk"), colour("Yuksek"));
    EXPECT_EQ(r.scene().findByPath("/AnaMenu/Grafik/Orta")->component<eng::ui::Image>()->color(), colour("Orta"))
        << "the main menu's own preset buttons show it too";
    // Changes the window behind the settings screen's back: one tick later the store must have
    // followed it.
    r.window.setFullscreen(false);  // F11 on the desktop
    r.tick();
    EXPECT_EQ(r.prefs.getInt(settings::Fullscreen), 0);
    // Put back to full screen so that this is the value the second run finds.
    r.window.setFullscreen(true);
    r.tick();
  }
  GameRun next(store());
  // Goes straight to a level, so the stored settings must be applied without the main menu ever
  // loading.
  next.load(1);
  EXPECT_FLOAT_EQ(next.input->input.axisSettings().mouseSensitivity, 0.2f);
  EXPECT_TRUE(next.input->input.axisSettings().invertMouseY);
  EXPECT_TRUE(next.window.fullscreen());
  EXPECT_EQ(next.services->quality.level(), 2) << "medium";
}

TEST_F(Settings, FramePacingStepsThroughItsChoicesAndIsKept) {
  const std::string screen = "/Ayarlar/AyarlarEkrani";
  {
    GameRun r(store());
    r.load(0);
    ASSERT_TRUE(r.click("/AnaMenu/AyarlarAc"));
    ASSERT_TRUE(r.click("/Ayarlar/Secenekler/AyarlarAc"));
    EXPECT_TRUE(r.window.vsync());
    EXPECT_EQ(r.window.frameCap(), 60) << "a fresh run's defaults";
    EXPECT_EQ(r.text(screen + "/KareSiniri/Yazi"), "Kare Sınırı: 60");
    const struct {
      int cap;
      const char* says;
    } caps[] = {{120, "Kare Sınırı: 120"}, {0, "Kare Sınırı: Yok"}, {30, "Kare Sınırı: 30"}};
    // One click moves one step from the default 60, and the list wraps round: 120, then 0 for no
    // limit, then 30. The loop ends on 30, which the second run expects to find.
    for (const auto& c : caps) {
      ASSERT_TRUE(r.click(screen + "/KareSiniri"));
      EXPECT_EQ(r.window.frameCap(), c.cap);
      EXPECT_EQ(r.text(screen + "/KareSiniri/Yazi"), c.says);
    }
    ASSERT_TRUE(r.click(screen + "/DikeyEsitleme"));
    EXPECT_FALSE(r.window.vsync());
    EXPECT_EQ(r.text(screen + "/DikeyEsitleme/Yazi"), "Dikey Eşitleme: Kapalı");
    ASSERT_TRUE(r.click(screen + "/CizimOlcegi"));
    EXPECT_FLOAT_EQ(r.window.renderScale(), 0.75f);
    EXPECT_EQ(r.text(screen + "/CizimOlcegi/Yazi"), "Çizim Ölçeği: %75");
  }
  {
    GameRun next(store());
    next.load(1);
    EXPECT_EQ(next.window.frameCap(), 30);
    EXPECT_FALSE(next.window.vsync());
    EXPECT_FLOAT_EQ(next.window.renderScale(), 0.75f);
  }
  // A stored value the window cannot take leaves the default, and says so in the log.
  {
    // The earlier runs are over by now, and this block closes the store again before the last run
    // opens it.
    eng::Prefs damaged = eng::Prefs::open(store());
    damaged.setInt(settings::FrameCap, 45);
    damaged.setFloat(settings::RenderScale, 7.0f);
  }
  GameRun damaged(store());
  damaged.load(0);
  EXPECT_EQ(damaged.window.frameCap(), 60);
  EXPECT_FLOAT_EQ(damaged.window.renderScale(), 1.0f);
  // The lambda after << is evaluated only when the expectation fails; it then prints the whole
  // log.
  EXPECT_TRUE(damaged.engine.log().contains(eng::LogLevel::Warning, "frame cap 45")) << [&] {
    std::string all;
    for (const auto& e : damaged.engine.log().entries()) all += e.text + "\n";
    return all;
  }();
}

TEST_F(Settings, ARebindingDrivesTheGameAndOutlivesTheRun) {
  {
    GameRun r(store());
    r.load(1);
    r.press(Key::Escape);
    ASSERT_TRUE(r.click("/Ayarlar/Secenekler/AyarlarAc"));
    ASSERT_TRUE(r.click("/Ayarlar/AyarlarEkrani/Tuslar"));
    ASSERT_TRUE(r.shown("/Ayarlar/TusEkrani"));
    // The pause key's row is the last; Escape there is the key itself, not giving up.
    const std::string pauseRow = "/Ayarlar/TusEkrani/Satirlar/Satir10/Tus";
    // One click starts the wait for a key, and the three presses below share it: a refused key
    // leaves the wait open, so P needs no second click.
    ASSERT_TRUE(r.click(pauseRow));
    r.press(Key::W);
    EXPECT_NE(r.text("/Ayarlar/TusEkrani/Uyari").find("zaten"), std::string::npos) << "W walks";
    r.press(Key::Up);
    EXPECT_NE(r.text("/Ayarlar/TusEkrani/Uyari").find("yürütür"), std::string::npos);
    r.press(Key::P);
    EXPECT_EQ(r.text(pauseRow + "/Yazi"), "P / Start") << "the key, and the pad's button beside it";
    EXPECT_TRUE(r.shown("/Ayarlar/TusEkrani")) << "the key went to the screen, not to the pause";
    EXPECT_EQ(r.prefs.getString(settings::bindingKey(actions::Pause)), "P");
    // From here P does what Escape did: one press leaves the key screen for the options, the next
    // resumes the game.
    r.press(Key::P);
    EXPECT_TRUE(r.shown("/Ayarlar/Secenekler")) << "P now goes back";
    r.press(Key::P);
    EXPECT_EQ(r.engine.clock().timeScale(), 1.0f) << "and resumes";
  }
  GameRun next(store());
  next.load(1);
  next.press(Key::Escape);
  EXPECT_EQ(next.engine.clock().timeScale(), 1.0f) << "Escape is no longer the pause key";
  next.press(Key::P);
  EXPECT_EQ(next.engine.clock().timeScale(), 0.0f);
  // The controls list is built from the bindings, so its text must name the new key as well.
  EXPECT_NE(next.text("/Ayarlar/KontrolEkrani/Liste").find("Duraklat: P"), std::string::npos);
}

TEST_F(Settings, LeavingTheRebindingScreenGivesUpTheWait) {
  struct Case {
    const char* name;
    std::vector<std::string> clicks;  // after a row's key button
  };
  const std::vector<Case> cases{
      {"back to the options", {"/Ayarlar/TusEkrani/Geri"}},
      {"back, then resume", {"/Ayarlar/TusEkrani/Geri", "/Ayarlar/Secenekler/Devam"}},
  };
  // The cases share one store without clearing it. That works because a wait that is given up
  // stores nothing, which the hasKey check confirms each time.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun r(store());
    r.load(1);
    r.press(Key::Escape);
    ASSERT_TRUE(r.click("/Ayarlar/Secenekler/AyarlarAc"));
    ASSERT_TRUE(r.click("/Ayarlar/AyarlarEkrani/Tuslar"));
    ASSERT_TRUE(r.click("/Ayarlar/TusEkrani/Satirlar/Satir4/Tus"));  // the strike's row
    r.tick();
    for (const std::string& path : c.clicks) ASSERT_TRUE(r.click(path)) << path;
    r.tick();
    // Pressed once the screen has been left: a wait still open would take K, since no other action
    // holds it.
    r.press(Key::K);  // free: nobody's key
    EXPECT_EQ(r.input->input.bindings().keyOf(actions::Strike.id), Key::R);
    EXPECT_FALSE(r.prefs.hasKey(settings::bindingKey(actions::Strike)));
    EXPECT_FALSE(r.shown("/Ayarlar/TusEkrani"));
  }
}

TEST_F(Settings, AStoredKeyOnAnotherActionsDefaultGivesItBack) {
  // A case lists the keys written to the store, the bindings wanted after loading, and how many
  // actions must be sent back to their own default.
  struct Case {
    const char* name;
    std::vector<std::pair<const actions::Action*, const char*>> stored;
    std::vector<std::pair<const actions::Action*, Key>> expected;
    int warnings;
  };
  using namespace actions;
  // A stored key loses when it is the default of an action that still wants it. In the chain, Left
  // gives W back to Forward and returns to A, which in turn pushes Strike from A to R: two
  // warnings. In the swap, Forward has moved to R, so W is free for Strike and nothing is
  // reported.
  const std::vector<Case> cases{
      {"strike on the forward key",
       {{&Strike, "W"}},
       {{&Forward, Key::W}, {&Strike, Key::R}, {&Left, Key::A}, {&Shop, Key::B}},
       1},
      {"a chain of two", {{&Left, "W"}, {&Strike, "A"}}, {{&Forward, Key::W}, {&Left, Key::A}, {&Strike, Key::R}}, 2},
      {"a swap the player made", {{&Forward, "R"}, {&Strike, "W"}}, {{&Forward, Key::R}, {&Strike, Key::W}}, 0},
      {"a key moved away from its default",
       {{&Forward, "T"}, {&Strike, "W"}},
       {{&Forward, Key::T}, {&Strike, Key::W}},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys stored by the case before would change this one's result, so the folder is emptied
    // before the run opens the store.
    std::filesystem::remove_all(folder);
    GameRun r(store());
    // Written after the run is built but before its first load, which is where the bindings are
    // read.
    for (const auto& [action, key] : c.stored) r.prefs.setString(settings::bindingKey(*action), key);
    r.load(1);
    for (const auto& [action, key] : c.expected)
      EXPECT_EQ(r.input->input.bindings().keyOf(action->id), key) << action->id;
    int warned = 0;
    for (const eng::LogEntry& e : r.engine.log().entries())
      if (e.level == eng::LogLevel::Warning && e.text.find("takes its own default") != std::string::npos) ++warned;
    EXPECT_EQ(warned, c.warnings);
  }
}

TEST_F(Settings, ADamagedStoredSettingWarnsOnceAndTheDefaultHolds) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string_view key;
    float real;
    int integer;  // for the switches
  };
  // The reals cover not-a-number, infinity, values below and above the range, and a finite but
  // huge speed; zero is refused for the mouse speed too. The switch is given 2, which is neither
  // off nor on.
  const std::vector<Case> cases{
      {settings::MasterVolume, nan, 0},      {settings::MasterVolume, -1.0f, 0},
      {settings::EffectsVolume, 5.0f, 0},    {settings::EffectsVolume, inf, 0},
      {settings::MouseSensitivity, 0.0f, 0}, {settings::MouseSensitivity, 1.7e38f, 0},
      {settings::MouseInvert, 0.0f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.real) + " " + std::to_string(c.integer));
    std::filesystem::remove_all(folder);
    GameRun r(store());
    if (c.key == settings::MouseInvert) r.prefs.setInt(c.key, c.integer);
    else r.prefs.setFloat(c.key, c.real);
    r.load(0);
    r.load(1);  // read again in the next scene: still one warning
    // All four settings are checked in every case, so one damaged value must not disturb the
    // others either.
    EXPECT_EQ(r.services->mix.master(), 1.0f);
    EXPECT_EQ(r.services->mix.effects(), 1.0f);
    EXPECT_FLOAT_EQ(r.input->input.axisSettings().mouseSensitivity, settings::kBaseMouseSpeed);
    EXPECT_FALSE(r.input->input.axisSettings().invertMouseY);
    int warned = 0;
    // Matching the key inside its quotes keeps a warning about another setting out of the count.
    for (const std::string& w : r.prefs.warnings())
      if (w.find("\"" + std::string(c.key) + "\"") != std::string::npos &&
          w.find("using the default") != std::string::npos)
        ++warned;
    EXPECT_EQ(warned, 1);
  }
}

TEST_F(Settings, APadButtonRebindingIsKeptAndRefusesAButtonInUse) {
  using eng::input::PadButton;
  const std::string strikeRow = "/Ayarlar/TusEkrani/Satirlar/Satir4/Tus";
  {
    GameRun r(store());
    r.load(1);
    r.press(Key::Escape);
    ASSERT_TRUE(r.click("/Ayarlar/Secenekler/AyarlarAc"));
    ASSERT_TRUE(r.click("/Ayarlar/AyarlarEkrani/Tuslar"));
    EXPECT_EQ(r.text(strikeRow + "/Yazi"), "R / X");
    // The pad's counterpart of press: down for one tick, up for the next.
    const auto padPress = [&](PadButton b) {
      r.input->beforeTick(kStep);
      r.input->input.setPadButton(b, true);
      r.engine.tick(kStep);
      r.input->beforeTick(kStep);
      r.input->input.setPadButton(b, false);
      r.engine.tick(kStep);
    };
    ASSERT_TRUE(r.click(strikeRow));
    padPress(PadButton::Y);
    EXPECT_NE(r.text("/Ayarlar/TusEkrani/Uyari").find("zaten"), std::string::npos) << "Y draws";
    // Follows a refusal without a new click, so the wait must still be open. Only the pad half of
    // the row changes; the key stays R.
    padPress(PadButton::Back);
    EXPECT_EQ(r.text(strikeRow + "/Yazi"), "R / Back");
    EXPECT_EQ(r.prefs.getString(settings::padBindingKey(actions::Strike)), "back");
  }
  GameRun next(store());
  next.load(1);
  EXPECT_EQ(next.input->input.padButtonOf(actions::Strike.id), PadButton::Back);
  EXPECT_NE(next.text("/Ayarlar/KontrolEkrani/Liste").find("Vur Back"), std::string::npos);
}

TEST_F(Settings, AWalkingKeyRebindingMovesThePlayer) {
  GameRun r(store());
  r.prefs.setString(settings::bindingKey(actions::Forward), "T");
  r.load(1);
  // Past the quest's 1.3 s call, so that its panel can be closed before the walk is measured.
  r.run(1.5);
  r.click("/Gorev/GorevPanel/Kapat");
  eng::Transform& viking = r.scene().findByPath("/Viking")->transform();
  const eng::Vec3 start = viking.position();
  // Held across the whole run, unlike press, which lets go after one tick.
  r.input->input.setKey(Key::W, true);
  r.run(0.5);
  r.input->input.setKey(Key::W, false);
  // A small allowance rather than zero, and ten times less than the walk with T must cover.
  EXPECT_LT(glm::distance(viking.position(), start), 0.05f) << "W walks no more";
  r.input->input.setKey(Key::T, true);
  r.run(0.5);
  r.input->input.setKey(Key::T, false);
  EXPECT_GT(glm::distance(viking.position(), start), 0.5f);
}

TEST_F(Settings, TheStrikeButtonNamesTheStrikeKey) {
  GameRun r(store());
  r.prefs.setString(settings::bindingKey(actions::Strike), "F");
  r.load(1);
  EXPECT_EQ(r.text("/Savas/Etiketler/Vur"), "Vur (F)");
}

TEST_F(Settings, NewGameAsksOnlyWhenThereIsALevelToLose) {
  {
    GameRun r(store());
    r.load(0);
    ASSERT_TRUE(r.click("/AnaMenu/YeniOyun"));
    r.run(0.5);
    EXPECT_EQ(r.scene().buildIndex(), 1) << "nothing stored: no question";
  }
  GameRun r(store());
  r.prefs.setInt(keys::Level, 4);
  r.load(0);
  ASSERT_TRUE(r.click("/AnaMenu/YeniOyun"));
  // Longer than the curtain takes, so still being in the menu means that the question held the
  // game back, not that the change was on its way.
  r.run(0.5);
  EXPECT_EQ(r.scene().buildIndex(), 0);
  EXPECT_TRUE(r.shown("/AnaMenu/Onay"));
  ASSERT_TRUE(r.click("/AnaMenu/Onay/Hayir"));
  EXPECT_FALSE(r.shown("/AnaMenu/Onay"));
  EXPECT_EQ(r.prefs.getInt(keys::Level), 4);
  ASSERT_TRUE(r.click("/AnaMenu/YeniOyun"));
  ASSERT_TRUE(r.click("/AnaMenu/Onay/Evet"));
  // 19 ticks stay short of the curtain's end and two more pass it, which places the scene change
  // at about 0.4 s.
  r.run(0.38);
  EXPECT_EQ(r.scene().buildIndex(), 0) << "behind the curtain first";
  r.run(0.04);
  EXPECT_EQ(r.scene().buildIndex(), 1);
  EXPECT_EQ(r.prefs.getInt(keys::Level), 1);
}

TEST_F(Settings, TheOptionsPanelsOwnButtons) {
  GameRun r(store());
  r.load(2);
  // Belongs to the scene loaded above, so the reference is good only until that scene is left at
  // the end of the test.
  ortapanel& panel = *r.scene().findByPath("/Ayarlar")->component<ortapanel>();
  // The second pass calls the same method with nothing paused: it must leave the clock at normal
  // speed.
  for (bool paused : {true, false}) {
    if (paused) r.press(Key::Escape);
    EXPECT_EQ(r.engine.clock().timeScale(), paused ? 0.0f : 1.0f);
    panel.okbuton();
    EXPECT_EQ(r.engine.clock().timeScale(), 1.0f) << (paused ? "paused" : "running");
    EXPECT_FALSE(r.shown("/Ayarlar/Secenekler"));
  }
  // Paused, going on through the loader still gets past the curtain.
  r.press(Key::Escape);
  panel.anamenubuton();
  r.run(0.38);
  EXPECT_EQ(r.scene().buildIndex(), 2) << "behind the curtain first";
  r.run(0.04);
  EXPECT_EQ(r.scene().buildIndex(), 3) << "the build index after the active one";
}

TEST_F(Settings, QuitEndsTheApplication) {
  GameRun r(store());
  r.load(0);
  ASSERT_TRUE(r.click("/AnaMenu/Cikis"));
  // Read without a tick: the click only raises a request, and the engine is still there for the
  // run's own ending.
  EXPECT_TRUE(r.engine.quitRequested());
}

}  // namespace
