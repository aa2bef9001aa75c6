/*
 * Builds crowd levels as JSON text and drives a headless engine through them one fixed step at a
 * time. A crowd level borrows the player and shared objects of a real level and adds flat ground
 * and a square grid of soldiers. That text, or a build index, goes through a load, which also
 * restarts the tick count. The scripted walk and strikes are timed from that count, so each loaded
 * level gets the same input from its first tick.
 */
#include "bench/levels/GameWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/Setup.h"
#include "engine/LevelLoader.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/Navigation.h"
#include "engine/ui/UiSystem.h"
#include "flow/SaveKeys.h"

namespace gamebench {

namespace {

// A missing or malformed file makes the parser throw, so no partial level is returned.
nlohmann::json readLevel(const std::string& name) {
  std::ifstream in(kLevels + "/" + name);
  return nlohmann::json::parse(in);
}

// The grid's side in soldiers, and its spacing.
int gridSide(int soldiers) { return static_cast<int>(std::ceil(std::sqrt(static_cast<double>(soldiers)))); }
constexpr float kSpacing = 2.0f;

}  // namespace

std::string crowdLevelFile(int soldiers) { return kLevels + "/crowd" + std::to_string(soldiers) + ".json"; }

std::string crowdLevel(int soldiers, bool chasing, bool soldiersFirst) {
  // Level 1's player, camera, panels and shop, on open ground without its scenery.
  const nlohmann::json first = readLevel("level1.json");
  // `first` is const, so indexing cannot add a key: level 1 must have "include", "settings" and
  // "objects".
  nlohmann::json level = {{"name", "Crowd"}, {"include", first["include"]}, {"settings", first["settings"]}};
  nlohmann::json objects = nlohmann::json::array();
  // Ground as wide as level 1's, or the grid with 15 m round it when that is wider, centred
  // on the grid; the player starts 6 m in front of its first row.
  const int side = gridSide(soldiers);
  // For 1000 soldiers the side is 32, so the ground is 32 * 2 + 30 = 94 wide and its middle lies
  // at z = 6 + 31 = 37. For 100 the side is 10 and the minimum of 80 holds.
  const float ground = std::max(80.0f, static_cast<float>(side) * kSpacing + 30.0f);
  const float middle = 6.0f + static_cast<float>(side - 1) * kSpacing / 2.0f;
  for (const nlohmann::json& o : first["objects"]) {
    if (o.value("name", "") == "Gunes") objects.push_back(o);
    if (!o.contains("template")) continue;
    nlohmann::json copy = o;
    // The edits go to the first component by position, so the template's overrides must keep that
    // one first.
    if (copy["template"] == "Player") {
      // Unhurt: the soldiers strike, his health stays.
      copy["components"][0]["HealthMiss"] = 0;
      copy["components"][0]["SitEtki"] = nlohmann::json::array();
    }
    objects.push_back(copy);
  }
  // The box is 0.2 thick and centred 0.1 down, which puts its top at y = 0, where the soldiers are
  // placed.
  objects.push_back(
      {{"name", "Zemin"},
       {"position", {0, 0, middle}},
       {"components", {{{"type", "BoxCollider"}, {"size", {ground, 0.2, ground}}, {"centre", {0, -0.1, 0}}}}}});
  nlohmann::json guards = nlohmann::json::array();
  for (int i = 0; i < soldiers; ++i) {
    const float x = (static_cast<float>(i % side) - static_cast<float>(side - 1) / 2.0f) * kSpacing;
    const float z = 6.0f + static_cast<float>(i / side) * kSpacing;
    // Twice the ground's width exceeds its diagonal, so a player on the ground never leaves the
    // chase radius. With 0, any positive distance is beyond it and the soldier's agent is switched
    // off.
    guards.push_back({{"template", "Soldier"},
                      {"name", "Asker" + std::to_string(i)},
                      {"position", {x, 0, z}},
                      {"rotation", {0, 180, 0}},
                      {"components",
                       {{{"type", "BotClass"},
                         {"Target", "/Viking"},
                         {"JPE", "/Viking"},
                         {"Refanimatorpp", "/Viking"},
                         {"maincamera", "/Kamera"},
                         {"MaxDistance", chasing ? 2.0f * ground : 0.0f}}}}});
  }
  const nlohmann::json crowd = {{"name", "Askerler"}, {"children", guards}};
  if (soldiersFirst) objects.insert(objects.begin(), crowd);
  else objects.push_back(crowd);
  level["objects"] = objects;
  return level.dump();
}

GameWorld::GameWorld() : prefs_(eng::Prefs::inMemory()) {
  prefs_.setString(keys::Tutorial, keys::TutorialDone);
  prefs_.setInt(keys::CurrentWeapon, keys::weapon::Axe);
  engine.setSeed(7);
  engine.setService<eng::Prefs>(&prefs_);
  app::registerAll(engine);
  services_ = std::make_unique<app::HeadlessServices>(engine, kLevels);
  input_ = std::make_unique<app::HeadlessInput>(engine);
}

// The scene goes first, while the input and services still exist. The engine is declared before
// the store and so outlives it, hence the pointer is cleared last.
GameWorld::~GameWorld() {
  engine.setScene(nullptr);
  input_.reset();
  services_.reset();
  engine.setService<eng::Prefs>(nullptr);
}

void GameWorld::forgetNavMeshes() {
  if (auto* nav = engine.service<eng::Navigation>()) nav->cache().clear();
}

void GameWorld::useBakedNavMeshes() { app::useBakedNavMeshes(engine); }

const eng::NavMesh* GameWorld::navMesh() {
  const eng::NavWorld* nav = engine.scene() ? engine.scene()->findModule<eng::NavWorld>() : nullptr;
  return nav ? nav->mesh() : nullptr;
}

bool GameWorld::meshWasBaked() {
  auto* service = engine.service<eng::Navigation>();
  // A mesh implies a running scene, so the scene can be dereferenced below.
  if (!navMesh() || !service) return false;
  // A baked file that was there and not refused (which warns) is the one the mesh came from.
  const std::filesystem::path file =
      std::filesystem::path(service->cache().bakedFolder()) / eng::navMeshFileName(engine.scene()->file());
  return std::filesystem::exists(file) && !engine.log().contains(eng::LogLevel::Warning, "navigation");
}

bool GameWorld::load(int buildIndex) {
  ticks_ = 0;
  return services_->scenes.load(buildIndex);
}

bool GameWorld::load(const std::string& text, const std::string& file) {
  ticks_ = 0;
  // On failure the previous scene stays in place, though its tick count has already restarted.
  eng::LoadResult r = eng::LevelLoader(engine).loadText(text, file);
  if (!r) {
    std::fprintf(stderr, "%s\n", r.error.message().c_str());
    return false;
  }
  engine.setScene(std::move(r.scene));
  return true;
}

void GameWorld::steer() {
  // A square, two seconds a side.
  static constexpr float kSides[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  // 100 ticks of 0.02 s make one side: tick 250 gives side 2, and tick 400 starts the square
  // again.
  const long side = (ticks_ / 100) % 4;
  input_->input.setAxis("Horizontal", kSides[side][0]);
  input_->input.setAxis("Vertical", kSides[side][1]);
  if (!fighting || !engine.scene()) return;
  auto& ui = engine.scene()->module<eng::ui::UiSystem>();
  if (ticks_ == 25) ui.click("/Savas/Cek");  // the axe drawn once
  // The first strike falls on tick 110, then one every 2.2 s, well after the draw at 0.5 s.
  if (ticks_ > 100 && ticks_ % 110 == 0) ui.click("/Savas/Vur");
}

// Input is set before the engine steps, and the count rises last, so the first tick after a load
// steers as tick 0.
void GameWorld::tick() {
  steer();
  input_->beforeTick(kStep);
  engine.tick(kStep);
  ++ticks_;
}

void GameWorld::run(double seconds) {
  // Rounds to whole ticks, so 1.0 s gives 50 although the float step is not exactly 0.02.
  for (long i = 0, n = std::lround(seconds / kStep); i < n; ++i) tick();
}

}  // namespace gamebench
