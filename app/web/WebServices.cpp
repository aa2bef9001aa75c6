/*
 * Builds the browser's set of engine services and registers them with the engine, then loads the
 * opening scene on request. The engine is handed plain pointers to members of this object, so it
 * must outlive the engine's use of them. The sound output is chosen before registration, because
 * the pointer is taken from whichever one was made.
 */
#include "app/web/WebServices.h"

#include "app/Translations.h"
#include "app/web/WebAudio.h"
#include "app/web/WebStorage.h"
#include "engine/Engine.h"
#include "engine/audio/RecordingAudio.h"

namespace app {

namespace {

// A stand-in advert stays until its close button is pressed, as on the desktop.
eng::LocalAdsConfig adsConfig() {
  eng::LocalAdsConfig c;
  c.closeAfterSeconds = 0.0f;
  return c;
}

}  // namespace

WebServices::WebServices(eng::Engine& engine, bool standInAdverts)
    : prefs(eng::Prefs::open(std::string(WebStorage::kFolder) + "/prefs.sqlite")),
      scenes(engine, eng::BuildTable::readOrWarn(std::string(kWebLevels) + "/build.json", engine.log()),
             eng::SceneLoader::Mode::Stepped),
      quality(engine.log()),
      ads(engine.log(), adsConfig()) {
  // A damaged store is kept aside and reported here, as on the desktop.
  prefs.reportTo(&engine.log());
  clips.addFolder(std::string(kWebLevels) + "/sounds", engine.log());
  if (WebAudio::start()) {
    auto output = std::make_unique<WebAudio>(clips, engine.log());
    // Taken before the move, while the pointer still has the WebAudio type; audio owns the object,
    // and webAudio stays null on the silent path.
    webAudio = output.get();
    audio = std::move(output);
  } else {
    engine.log().warn("sound: this browser has no Web Audio; playing silently");
    audio = std::make_unique<eng::RecordingAudio>(engine.clock(), &clips);
  }
  input.setLog(&engine.log());

  engine.setService<eng::Prefs>(&prefs);
  engine.setService<eng::ClipLibrary>(&clips);
  engine.setService<eng::AudioOutput>(audio.get());
  engine.setService<eng::AudioMix>(&mix);
  engine.setService<eng::SceneLoader>(&scenes);
  engine.setService<eng::GraphicsQuality>(&quality);
  engine.setService<eng::WindowMode>(&window);
  // Both advert services are built either way; the flag picks which one the engine sees.
  engine.setService<eng::AdService>(standInAdverts ? static_cast<eng::AdService*>(&ads) : &noAdverts);
  engine.setService<eng::input::InputState>(&input);
  engine.setService<eng::ui::Screen>(&screen);
  engine.setService<eng::HitFeedback>(&hitFeedback);
  engine.setService<eng::ui::Gui>(&gui);
  startTranslations(translator, engine.log());
  engine.setService<eng::text::Translator>(&translator);
}

bool WebServices::loadFirstScene(int buildIndex) {
  // An index missing from the build table becomes 0 rather than failing.
  if (!scenes.table().contains(buildIndex)) buildIndex = 0;
  if (!scenes.load(buildIndex)) return false;
  return true;
}

}  // namespace app
