#pragma once
// What a headless run gives the engine in place of a sound card, a loading screen and an
// advertising network: sounds are recorded, scenes load at once, adverts close by themselves.
#include <string>

#include "engine/ads/LocalAds.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/scenes/GraphicsQuality.h"
#include "engine/scenes/SceneLoader.h"
#include "engine/text/Translator.h"

namespace eng {
class Engine;
}

namespace app {

class HeadlessServices {
 public:
  // `levels`: the folder of build.json and sounds/. What is missing there is warned about.
  HeadlessServices(eng::Engine& engine, const std::string& levels);
  HeadlessServices(const HeadlessServices&) = delete;
  HeadlessServices& operator=(const HeadlessServices&) = delete;

  eng::ClipLibrary clips;
  eng::RecordingAudio audio;
  eng::AudioMix mix;
  eng::SceneLoader scenes;
  eng::GraphicsQuality quality;
  eng::LocalAds ads;
  // Loaded, but left on the source language: a headless run reads no texts, and tests choose.
  eng::text::Translator translator;
};

}  // namespace app
