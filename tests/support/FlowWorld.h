#pragma once
// A small world for the game-flow tests: an engine with the user interface, the flow
// components and the quest panel; a preferences store in a fresh folder; a build table of
// seven tiny scenes (0 the menu, 1..6 levels) written there; a scene loader that loads at
// once; graphics quality levels; a recording audio output.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/prefs/Prefs.h"
#include "engine/scenes/GraphicsQuality.h"
#include "engine/scenes/SceneLoader.h"

class test;
class loadlevel;
class Quest;
class SingletonAlpha;
namespace eng::ui {
class Label;
class Image;
class Button;
}  // namespace eng::ui

namespace flowtest {

struct SceneOptions {
  bool menu = false;
  bool level6 = false;
  bool broken = false;  // a file the loader refuses
};

// The level file of one fixture scene.
std::string sceneText(int buildIndex, const SceneOptions& options = {});

class FlowWorld {
 public:
  // `brokenIndex`: the scene of that build index is a file the level loader refuses.
  explicit FlowWorld(const std::string& name, int brokenIndex = -1);
  ~FlowWorld();

  eng::Engine engine;
  std::filesystem::path folder;
  std::unique_ptr<eng::Prefs> prefs;
  std::unique_ptr<eng::SceneLoader> loader;
  std::unique_ptr<eng::GraphicsQuality> quality;
  std::unique_ptr<eng::RecordingAudio> audio;

  // Closes the store and opens the same file again, as the next run of the game would.
  void reopenStore();
  // Loads a build index through the scene loader and runs the first tick.
  void start(int buildIndex);
  // Runs fixed ticks of 0.02 s for about `seconds`.
  void run(double seconds);
  int buildIndex() const;
  // How many scenes have started since the log was last cleared.
  int sceneLoads();

  test& manager() const;
  loadlevel& sceneLoader() const;
  Quest& quest() const;
  SingletonAlpha& fade() const;
  eng::GameObject& panel() const;
  eng::ui::Label& label(const std::string& path) const;
  eng::ui::Image& curtain() const;
  bool shown(const std::string& path) const;
  bool click(const std::string& path);
};

}  // namespace flowtest
