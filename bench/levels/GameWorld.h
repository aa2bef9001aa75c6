#pragma once
// What the game benchmarks play in: an engine with every component registered, the headless
// runner's services over levels/, a preferences store in memory (the tutorial done, the axe
// bought) and the player's input driven by code: he walks a square, two seconds a side, and
// may strike every few seconds.
#include <memory>
#include <string>

#include "app/headless/HeadlessInput.h"
#include "app/headless/HeadlessServices.h"
#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"

namespace eng {
class NavMesh;
}

namespace gamebench {

inline const std::string kLevels = std::string(WARRIOR_SOURCE_DIR) + "/levels";
constexpr float kStep = 0.02f;

// A generated level of `soldiers` guards from the soldier template, standing on a 2 m grid in
// front of a player who cannot be hurt, all of them chasing him wherever he goes; or, not
// `chasing`, standing where they are whatever he does (a chase radius of 0). With
// `soldiersFirst` the guards are listed before everything else, the level manager included.
std::string crowdLevel(int soldiers, bool chasing = true, bool soldiersFirst = false);
// Where that level is said to live (its templates are found beside it).
std::string crowdLevelFile(int soldiers);

class GameWorld {
 public:
  GameWorld();
  ~GameWorld();
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // Forgets every navigation mesh built so far, so that the next load builds its own.
  void forgetNavMeshes();
  // Loads read the meshes the build baked, as the runners do (see app/Setup.h).
  void useBakedNavMeshes();
  // Whether the running scene's mesh was read from its baked file: the scene has a mesh and
  // nothing was built.
  bool meshWasBaked();
  // The running scene's navigation mesh, or null.
  const eng::NavMesh* navMesh();
  // A build index of levels/build.json, or a level's text, loaded and started.
  bool load(int buildIndex);
  bool load(const std::string& text, const std::string& file);

  // One tick of the fixed step: the walk (and the strikes, when `fighting`), then the engine.
  void tick();
  void run(double seconds);

  bool fighting = false;
  eng::Engine engine;

 private:
  void steer();
  eng::Prefs prefs_;
  std::unique_ptr<app::HeadlessServices> services_;
  std::unique_ptr<app::HeadlessInput> input_;
  long ticks_ = 0;
};

}  // namespace gamebench
