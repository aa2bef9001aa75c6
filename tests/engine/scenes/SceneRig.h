#pragma once
// An engine as the headless runner sets it up for scene loading: the fixtures' build table,
// the music clip, the recording audio output and a scene loader.
#include <string>

#include "engine/Engine.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/scenes/KeepAlive.h"
#include "engine/scenes/SceneLoader.h"

namespace testing_support {

// Keeps its object alive across loads and starts its music; a later copy stands down.
struct MusicKeeper : eng::Component {
  void onBeforeCreate() override {
    if (!eng::keepAliveOnce(engine(), gameObject())) {
      scene().destroy(this);
      return;
    }
    if (auto* music = gameObject().component<eng::SoundEmitter>()) music->play();
  }
};

inline const std::string kSceneFixtures = std::string(WARRIOR_SOURCE_DIR) + "/tests/engine/scenes/fixtures";

inline eng::BuildTable fixtureTable() {
  eng::BuildTable table;
  std::string error;
  eng::BuildTable::read(kSceneFixtures + "/build.json", table, error);
  return table;
}

struct SceneRig {
  eng::Engine engine;
  eng::ClipLibrary clips;
  eng::RecordingAudio audio{engine.clock(), &clips};
  eng::SceneLoader loader;

  explicit SceneRig(eng::SceneLoader::Mode mode = eng::SceneLoader::Mode::Immediate)
      : loader(engine, fixtureTable(), mode) {
    clips.add({"music", "", 10.0f});
    engine.setService<eng::ClipLibrary>(&clips);
    engine.setService<eng::AudioOutput>(&audio);
    engine.setService<eng::SceneLoader>(&loader);
    eng::registerAudio(engine);
    engine.types().add<MusicKeeper>("MusicKeeper");
  }
  void run(int ticks) {
    for (int i = 0; i < ticks; ++i) engine.tick(0.02f);
  }
};

}  // namespace testing_support
