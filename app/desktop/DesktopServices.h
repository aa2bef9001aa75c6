#pragma once
// What the desktop program gives the engine: the preferences store, sound through the sound
// card (recorded silently when there is none), stepped scene loading with progress, graphics
// quality levels, the stand-in adverts, the input state, the screen size and the GUI boxes.
//
// Made before the engine's scene starts and kept until after it ends, so components that
// reach a service while their scene shuts down still find it.
#include <memory>
#include <optional>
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

struct DesktopOptions;

class DesktopServices {
 public:
  // `levels`: the folder of build.json and sounds/.
  DesktopServices(eng::Engine& engine, const DesktopOptions& options, const std::string& levels);
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  // The first scene: the level file of the options, else their build index, else the main
  // menu (build index 0) when the build has one, else the sample level. 0, or the exit code
  // of the failure (the reason is printed).
  int loadFirstScene(const DesktopOptions& options, const std::string& levels);

  eng::Prefs prefs;
  eng::ClipLibrary clips;
  std::unique_ptr<eng::AudioOutput> audio;
  bool soundCard = false;
  eng::AudioMix mix;
  eng::SceneLoader scenes;
  eng::GraphicsQuality quality;
  eng::WindowMode window;
  eng::LocalAds ads;     // the stand-ins, the engine's provider with --adverts local
  eng::NoAds noAdverts;  // otherwise: no advert is ever had
  eng::input::InputState input;
  eng::ui::Screen screen;
  eng::ui::Gui gui;
  eng::HitFeedback hitFeedback;
  eng::text::Translator translator;

 private:
  eng::Engine& engine_;
};

}  // namespace app
