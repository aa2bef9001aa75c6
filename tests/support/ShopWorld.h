#pragma once
// A small world for the shop tests: the engine with every component the shop meets, a
// preferences store in a fresh folder, and a build table of three scenes written there:
// 0 a main menu with the shop, 1 a game level with the shop, the player (holsters, hand, the five
// weapons with their hit volumes, the reach volume, a state machine whose strike and draw clips
// call the weapon events) and the soldiers asked for, 2 an empty next level.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/input/InputState.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenes/SceneLoader.h"

class BotClass;
class Control;
class Market;
class test;
namespace eng::ui {
class Button;
class Label;
}  // namespace eng::ui

namespace shoptest {

struct Soldier {
  std::string name;
  eng::Vec3 position{0.0f, 0.0f, 1.0f};
  int health = 100;
  // "isSit", "isTalk", "isPatrol" or empty.
  std::string posture;

  Soldier(std::string n, eng::Vec3 p = {0.0f, 0.0f, 1.0f}, int h = 100, std::string pose = {})
      : name(std::move(n)), position(p), health(h), posture(std::move(pose)) {}
};

struct Level {
  std::vector<Soldier> soldiers;
  // Names of the soldiers in the player's seated list.
  std::vector<std::string> seated;

  Level(std::vector<Soldier> s = {}, std::vector<std::string> sit = {})
      : soldiers(std::move(s)), seated(std::move(sit)) {}
};

// The catalogue's prices in the fixture: axe, Mongol sword, spears, mace, big sword, herb, potion.
inline constexpr int kPrices[7] = {100, 80, 10, 120, 150, 5, 20};

// The level file text of one scene of the fixture.
std::string sceneText(int buildIndex, const Level& level);

class ShopWorld {
 public:
  explicit ShopWorld(const std::string& name);
  ~ShopWorld();

  eng::Engine engine;
  std::filesystem::path folder;
  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<eng::SceneLoader> loader;
  std::unique_ptr<eng::RecordingAudio> audio;
  eng::input::InputState input;

  // Writes the scenes, loads a build index with the seed and runs the first tick.
  void start(int buildIndex, const Level& level = {}, std::uint64_t seed = 1);
  // Closes the store and opens the same file again, as the next run of the game would.
  void reopenStore();
  // Fixed ticks of 0.02 s for about `seconds`.
  void run(double seconds);
  // One tick with the key going down (the player reads the R key as the first attack).
  void pressKey(eng::input::Key key);

  Market& market() const;
  Market& market_at(const std::string& path) const;
  test& manager() const;
  Control& control() const;
  BotClass& soldier(const std::string& name) const;
  eng::GameObject& object(const std::string& path) const;
  eng::ui::Label& label(const std::string& path) const;
  eng::ui::Button& button(const std::string& path) const;
  bool shown(const std::string& path) const;
  bool click(const std::string& path);
  // The shop row of catalogue entry i, and the inventory rows in order.
  eng::GameObject& shopRow(int i) const;
  std::vector<eng::GameObject*> inventoryRows() const;
  bool logged(eng::LogLevel level, const std::string& text);
};

}  // namespace shoptest
