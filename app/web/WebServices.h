#pragma once
// What the browser gives the engine: the preferences store in the page's storage (see
// WebStorage.h), sound through Web Audio (recorded silently where the page has none), stepped
// scene loading with progress, graphics quality levels, adverts (none for players, as on the
// desktop; the stand-ins with ?adverts=local), the input state, the screen size, the hit
// feedback the renderer draws and the GUI boxes. Made before any scene and kept until after the
// last ends.
#include <memory>
#include <string>

#include "engine/ads/LocalAds.h"
#include "engine/ads/NoAds.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/input/InputState.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/HitFeedback.h"
#include "engine/scenes/GraphicsQuality.h"
#include "engine/scenes/SceneLoader.h"
#include "engine/scenes/WindowMode.h"
#include "engine/text/Translator.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Screen.h"

namespace eng {
class Engine;
}

namespace app {

class WebAudio;

// Where the page's files sit in the program's file system (the preloaded package).
inline constexpr const char* kWebLevels = "/game/levels";
inline constexpr const char* kWebNavMeshes = "/game/navmesh";
inline constexpr const char* kWebFonts = "/game/fonts";

class WebServices {
 public:
  WebServices(eng::Engine& engine, bool standInAdverts);
  WebServices(const WebServices&) = delete;
  WebServices& operator=(const WebServices&) = delete;

  // The scene of `buildIndex`, else the main menu; false when it cannot be loaded (the log
  // says why).
  bool loadFirstScene(int buildIndex);

  eng::Prefs prefs;
  eng::ClipLibrary clips;
  std::unique_ptr<eng::AudioOutput> audio;
  WebAudio* webAudio = nullptr;  // the same output, where the page has Web Audio
  eng::AudioMix mix;
  eng::SceneLoader scenes;
  eng::GraphicsQuality quality;
  eng::WindowMode window;
  eng::LocalAds ads;     // with stand-in adverts
  eng::NoAds noAdverts;  // otherwise: no advert is ever had
  eng::input::InputState input;
  eng::ui::Screen screen;
  eng::HitFeedback hitFeedback;
  eng::ui::Gui gui;
  eng::text::Translator translator;  // the browser's language unless the player chose one
};

}  // namespace app
