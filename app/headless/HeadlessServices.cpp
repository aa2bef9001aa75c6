/*
 * Builds the services of a windowless run and registers them with the engine, which has to happen
 * before the first scene is loaded.
 */
#include "app/headless/HeadlessServices.h"

#include <filesystem>

#include "app/DataPaths.h"
#include "app/Translations.h"
#include "engine/Engine.h"

namespace app {

HeadlessServices::HeadlessServices(eng::Engine& engine, const std::string& levels)
    : audio(engine.clock(), &clips),
      scenes(engine, eng::BuildTable::readOrWarn(levels + "/build.json", engine.log()),
             eng::SceneLoader::Mode::Immediate),
      quality(engine.log()),
      ads(engine.log()) {
  // Audio already holds the address of clips, which is declared ahead of it; the sounds are added
  // to that same library here.
  clips.addFolder(levels + "/sounds", engine.log());
  engine.setService<eng::ClipLibrary>(&clips);
  // Registered under the interface, not as RecordingAudio, so code asking for an AudioOutput gets
  // this one.
  engine.setService<eng::AudioOutput>(&audio);
  engine.setService<eng::AudioMix>(&mix);
  engine.setService<eng::SceneLoader>(&scenes);
  engine.setService<eng::GraphicsQuality>(&quality);
  engine.setService<eng::AdService>(&ads);
  // Where the data folder has them (a test's own level folder may not).
  if (const std::string locale = localeFolder(); !locale.empty() && std::filesystem::is_directory(locale))
    loadTranslations(translator, locale, engine.log());
  engine.setService<eng::text::Translator>(&translator);
}

}  // namespace app
