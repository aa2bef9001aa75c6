#include "app/desktop/DesktopServices.h"

#include <cstdio>
#include <filesystem>

#include "app/Translations.h"
#include "app/desktop/DesktopOptions.h"
#include "app/desktop/MixerAudio.h"
#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/audio/RecordingAudio.h"

namespace app {

namespace {

constexpr int kExitBadLevel = 1;

eng::Prefs openPrefs(const DesktopOptions& o) {
  return o.prefsPath.empty() ? eng::Prefs::openDefault() : eng::Prefs::open(o.prefsPath);
}

// On the desktop a stand-in advert stays until its close button is pressed, as a real one would.
// A game run in steps (played, recorded, compared) keeps the headless runs' adverts, which
// also close by themselves, so that its replay headless meets the same adverts.
eng::LocalAdsConfig adsConfig(const DesktopOptions& o) {
  eng::LocalAdsConfig c;
  if (!o.stepped()) c.closeAfterSeconds = 0.0f;
  return c;
}

// Likewise, scenes load at once in a stepped run, as they do headless, so a scene change
// takes the same steps in both.
eng::SceneLoader::Mode loaderMode(const DesktopOptions& o) {
  return o.stepped() ? eng::SceneLoader::Mode::Immediate : eng::SceneLoader::Mode::Stepped;
}

}  // namespace

DesktopServices::DesktopServices(eng::Engine& engine, const DesktopOptions& o, const std::string& levels)
    : prefs(openPrefs(o)),
      scenes(engine, eng::BuildTable::readOrWarn(levels + "/build.json", engine.log()), loaderMode(o)),
      quality(engine.log()),
      ads(engine.log(), adsConfig(o)),
      engine_(engine) {
  prefs.reportTo(&engine.log());
  clips.addFolder(levels + "/sounds", engine.log());
  auto mixer = std::make_unique<MixerAudio>(clips, engine.log());
  std::string error;
  if (mixer->open(error)) {
    audio = std::move(mixer);
    soundCard = true;
  } else {
    engine.log().warn("sound: " + error + "; playing silently");
    audio = std::make_unique<eng::RecordingAudio>(engine.clock(), &clips);
  }
  input.setLog(&engine.log());
  screen.size = eng::Vec2(static_cast<float>(o.width), static_cast<float>(o.height));

  engine.setService<eng::Prefs>(&prefs);
  engine.setService<eng::ClipLibrary>(&clips);
  engine.setService<eng::AudioOutput>(audio.get());
  engine.setService<eng::AudioMix>(&mix);
  engine.setService<eng::SceneLoader>(&scenes);
  engine.setService<eng::GraphicsQuality>(&quality);
  engine.setService<eng::WindowMode>(&window);
  engine.setService<eng::AdService>(o.standInAdverts() ? static_cast<eng::AdService*>(&ads) : &noAdverts);
  engine.setService<eng::input::InputState>(&input);
  engine.setService<eng::ui::Screen>(&screen);
  engine.setService<eng::HitFeedback>(&hitFeedback);
  engine.setService<eng::ui::Gui>(&gui);
  startTranslations(translator, engine.log());
  engine.setService<eng::text::Translator>(&translator);
}

int DesktopServices::loadFirstScene(const DesktopOptions& o, const std::string& levels) {
  std::string file = o.levelFile;
  if (file.empty() && !o.buildIndex) {
    // The main menu when the build has one; until then, the sample level.
    std::error_code ec;
    if (scenes.table().contains(0) && std::filesystem::is_regular_file(scenes.table().file(0), ec)) {
      if (!scenes.load(0)) return kExitBadLevel;
    } else {
      file = levels + "/sample.json";
    }
  } else if (o.buildIndex && !scenes.load(*o.buildIndex)) {
    return kExitBadLevel;  // the log has said why
  }
  if (!file.empty()) {
    // A level file from the build table runs under its build index, so "next level" works.
    eng::LoadResult loaded = eng::LevelLoader(engine_).loadFile(file, scenes.table().indexOf(file));
    if (!loaded) {
      std::fprintf(stderr, "game: level refused: %s\n", loaded.error.message().c_str());
      return kExitBadLevel;
    }
    engine_.setScene(std::move(loaded.scene));
    return 0;
  }
  // The first scene loads before the window shows anything.
  while (scenes.loading()) scenes.advance();
  return engine_.scene() ? 0 : kExitBadLevel;
}

}  // namespace app
