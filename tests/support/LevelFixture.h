#pragma once
// The seven scenes of levels/ loaded as the headless runner loads them, with its services, a
// private preferences store and scripted input, ticked at the fixed step. Header only: the level
// tests and the spear tests build on it.
#include <gtest/gtest.h>
#include <unistd.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Setup.h"
#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessServices.h"
#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/physics/Colliders.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "player/JoystickPlayerExample.h"
#include "shop/Market.h"

namespace leveltest {

const std::string kLevels = std::string(WARRIOR_SOURCE_DIR) + "/levels";
const std::string kScripts = std::string(WARRIOR_SOURCE_DIR) + "/tests/levels";
// The shop says so once on a store that has never seen a purchase: a fresh player's, not the
// level's data.
const std::string kFreshStore = "Haskey Okunmadı!";
constexpr float kStep = 0.02f;
// The soldier strikes within this distance of the player.
constexpr float kReach = 2.1f;

class Levels : public ::testing::Test {
 public:
  Levels() {
    folder_ = std::filesystem::temp_directory_path() / ("warrior-levels-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    engine.setSeed(11);
    prefs = std::make_unique<eng::Prefs>(eng::Prefs::open(folder_ / "prefs.sqlite"));
    engine.setService<eng::Prefs>(prefs.get());
    app::registerAll(engine);
    services = std::make_unique<app::HeadlessServices>(engine, kLevels);
    input = std::make_unique<app::HeadlessInput>(engine);
  }
  ~Levels() override {
    input.reset();
    services.reset();
    engine.setService<eng::Prefs>(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Closes the store and opens the same file again, as the next run of the game would.
  void reopenStore() {
    engine.setService<eng::Prefs>(nullptr);
    prefs.reset();
    prefs = std::make_unique<eng::Prefs>(eng::Prefs::open(folder_ / "prefs.sqlite"));
    engine.setService<eng::Prefs>(prefs.get());
  }
  void load(int index) {
    ASSERT_TRUE(services->scenes.load(index)) << "build index " << index;
    ASSERT_EQ(scene().buildIndex(), index);
  }
  void script(const std::string& name) {
    std::string error;
    ASSERT_TRUE(input->loadScript(kScripts + "/" + name, error)) << error;
  }
  void run(double seconds) {
    for (long i = 0, n = std::lround(seconds / kStep); i < n; ++i) tick();
  }
  void tick() {
    input->beforeTick(kStep);
    engine.tick(kStep);
    if (afterTick) afterTick();
  }

  eng::Scene& scene() { return *engine.scene(); }
  eng::GameObject& object(const std::string& path) {
    eng::GameObject* go = scene().findByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  JoystickPlayerExample& player() { return *object("/Viking").component<JoystickPlayerExample>(); }
  BotClass& soldier(const std::string& name) { return *object("/Askerler/" + name).component<BotClass>(); }
  std::vector<BotClass*> soldiers() {
    std::vector<BotClass*> out;
    for (eng::Transform* t : object("/Askerler").transform().children())
      if (BotClass* b = t->gameObject().component<BotClass>()) out.push_back(b);
    return out;
  }
  float distanceToPlayer(const BotClass& b) {
    return glm::distance(b.transform().position(), object("/Viking").transform().position());
  }
  bool shown(const std::string& path) {
    eng::GameObject* go = scene().findByPath(path);
    return go && go->activeInHierarchy();
  }
  bool click(const std::string& path) { return scene().module<eng::ui::UiSystem>().click(path); }
  std::vector<std::string> complaints(std::size_t from) {
    std::vector<std::string> out;
    const auto& entries = engine.log().entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
      const eng::LogEntry& e = entries[i];
      if ((e.level == eng::LogLevel::Warning || e.level == eng::LogLevel::Error) && e.text != kFreshStore)
        out.push_back(e.text);
    }
    return out;
  }
  std::vector<double> hits() {
    std::vector<double> out;
    for (const eng::LogEntry& e : engine.log().entries())
      if (e.level == eng::LogLevel::Event && e.kind == "damage") out.push_back(e.time);
    return out;
  }

  // The real axe of the player's belt, the weapon the store says he carries, meets a soldier's
  // body until he falls.
  void cutDown(BotClass& b) {
    Market& market = *player().market;
    market.elspawnaxe = true;
    WeaponClass& axe = *object("/Viking/Rig/Belt/BaltaKilifi/Balta").component<WeaponClass>();
    // A soldier whose behaviour still waits (a patrol at peace) has not taken his body yet.
    eng::Collider& body = b.BodyCollider ? *b.BodyCollider : *b.gameObject().component<eng::CapsuleCollider>();
    for (int blow = 0; blow < 4 && b.health > 0; ++blow) {
      axe.onTriggerEnter(body);
      run(0.1);
    }
    market.elspawnaxe = false;
    ASSERT_LE(b.health, 0) << b.gameObject().name;
  }

  // Called after every tick, for a test that watches the whole of a run.
  std::function<void()> afterTick;
  eng::Engine engine;
  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<app::HeadlessServices> services;
  std::unique_ptr<app::HeadlessInput> input;
  std::filesystem::path folder_;
};

}  // namespace leveltest
