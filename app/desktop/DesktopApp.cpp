#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Setup.h"
#include "app/desktop/FrameOverlay.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/ImGuiLayer.h"
#include "app/desktop/LevelPaths.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SdlWindow.h"
#include "app/desktop/ShapeRenderer.h"
#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/FrameGather.h"
#ifdef HAVE_ENG_INPUT
#include "app/desktop/SdlInput.h"
#include "engine/input/InputState.h"
#endif
#ifdef HAVE_ENG_UI
#include "app/desktop/SpriteBook.h"
#include "app/desktop/WidgetPainter.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Screen.h"
#endif
#ifdef HAVE_ENG_AUDIO
#include "app/desktop/MixerAudio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/RecordingAudio.h"
#endif

namespace app {

namespace {

constexpr int kExitBadLevel = 1;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitNoGraphics = 3;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

void echo(const eng::LogEntry& e) {
  if (e.level == eng::LogLevel::Event) {
    std::printf("[%9.3f] %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
    return;
  }
  std::fprintf(stderr, "[%9.3f] %s: %s\n", e.time, std::string(eng::toString(e.level)).c_str(), e.text.c_str());
}

// The services the engine reaches; declared before the engine so they outlive its scene,
// whose components may still call them while shutting down.
struct Services {
  std::optional<eng::Prefs> prefs;
#ifdef HAVE_ENG_UI
  eng::ui::Screen screen;
  eng::ui::Gui gui;
#endif
#ifdef HAVE_ENG_AUDIO
  eng::ClipLibrary clips;
  std::unique_ptr<eng::AudioOutput> audio;
#endif
#ifdef HAVE_ENG_INPUT
  eng::input::InputState input;
#endif
};

void startAudio(Services& s, eng::Engine& engine) {
#ifdef HAVE_ENG_AUDIO
  if (!engine.service<eng::ClipLibrary>()) {
    s.clips.addFolder(levelsFolder() + "/sounds", engine.log());
    engine.setService<eng::ClipLibrary>(&s.clips);
  }
  const eng::ClipLibrary& clips = *engine.service<eng::ClipLibrary>();
  auto mixer = std::make_unique<MixerAudio>(clips, engine.log());
  std::string error;
  if (mixer->open(error)) {
    s.audio = std::move(mixer);
  } else {
    engine.log().warn("sound: " + error + "; playing silently");
    s.audio = std::make_unique<eng::RecordingAudio>(engine.clock(), &clips);
  }
  engine.setService<eng::AudioOutput>(s.audio.get());
#else
  (void)s;
  (void)engine;
#endif
}

// 0, or the exit code of the failure.
int loadFirstScene(eng::Engine& engine, const DesktopOptions& o) {
  std::string file = o.levelFile;
  if (o.buildIndex) {
    std::fprintf(stderr, "game: build indices are not available in this build; give a level file\n");
    return kExitBadCommandLine;
  }
  if (file.empty()) file = levelsFolder() + "/sample.json";
  eng::LoadResult loaded = eng::LevelLoader(engine).loadFile(file, -1);
  if (!loaded) {
    std::fprintf(stderr, "game: level refused: %s\n", loaded.error.message().c_str());
    return kExitBadLevel;
  }
  engine.setScene(std::move(loaded.scene));
  return 0;
}

}  // namespace

int runDesktop(const DesktopOptions& o) {
  Services services;
  eng::Engine engine;
  engine.setSeed(o.seed);
  engine.log().setEcho(echo);
  services.prefs.emplace(o.prefsPath.empty() ? eng::Prefs::openDefault() : eng::Prefs::open(o.prefsPath));
  services.prefs->reportTo(&engine.log());
  engine.setService<eng::Prefs>(&*services.prefs);
#ifdef HAVE_ENG_UI
  services.screen.size = eng::Vec2(static_cast<float>(o.width), static_cast<float>(o.height));
  engine.setService<eng::ui::Screen>(&services.screen);
  engine.setService<eng::ui::Gui>(&services.gui);
#endif
  registerAll(engine);

  // Services first: the level loader checks sound names against the clip library.
  startAudio(services, engine);
#ifdef HAVE_ENG_INPUT
  services.input.setLog(&engine.log());
  services.input.setMouseAsTouch(o.phone);
  engine.setService<eng::input::InputState>(&services.input);
#endif
  // A bad level is refused before any window opens.
  if (const int failed = loadFirstScene(engine, o)) return failed;

  SdlWindow window;
  std::string error;
  if (!window.open("Warrior", o.width, o.height, o.vsync, error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return kExitNoGraphics;
  }
#ifdef HAVE_ENG_INPUT
  SdlInput input(services.input, window.handle());
#endif

  ShapeRenderer renderer;
  if (!renderer.init(error)) {
    std::fprintf(stderr, "game: the renderer did not start: %s\n", error.c_str());
    return kExitNoGraphics;
  }
  ImGuiLayer ui;
  std::string warning;
  if (!ui.init(window.handle(), window.context(), kFontFolder, error, warning)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return kExitNoGraphics;
  }
  if (!warning.empty()) engine.log().warn(warning);
  const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
#ifdef HAVE_ENG_UI
  SpriteBook sprites(levelsFolder() + "/sprites", engine.log());
  WidgetPainter painter(ui, sprites);
  std::vector<eng::ui::UiDrawItem> widgets;
#endif

  FrameStats stats;
  eng::FrameContents frame;
  bool overlay = false;
  bool running = true;
  int exitCode = 0;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  const Uint64 started = last;
  while (running) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(frameStart - last) / frequency);
    last = frameStart;

#ifdef HAVE_ENG_INPUT
    input.beginTick();
#endif
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      ui.processEvent(event);
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 && !event.key.repeat) overlay = !overlay;
#ifdef HAVE_ENG_INPUT
      input.handle(event);
#endif
    }
#ifdef HAVE_ENG_INPUT
    input.endEvents(dt);
#endif
    int width = 0, height = 0;
    window.drawableSize(width, height);
#ifdef HAVE_ENG_UI
    services.screen.size = eng::Vec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
#endif
    engine.tick(dt);
    if (engine.quitRequested()) running = false;
    if (engine.scene()) eng::gatherFrame(*engine.scene(), frame);
    renderer.draw(frame, width, height);

    ui.beginFrame();
#ifdef HAVE_ENG_UI
    if (engine.scene()) eng::ui::gatherUi(*engine.scene(), widgets);
    painter.begin(ImGui::GetBackgroundDrawList(), static_cast<float>(height), ImGui::GetIO().DisplayFramebufferScale.x);
    painter.paint(widgets);
    painter.paint(services.gui.boxes());
#endif
    if (overlay) {
      OverlayFacts facts{width, height, frame.items.size(), rendererName ? rendererName : "", false};
#ifdef HAVE_ENG_INPUT
      facts.mouseLook = input.mouseLook();
#endif
      drawFrameOverlay(stats, facts);
    }
    ui.endFrame();

    const double sinceStart = static_cast<double>(SDL_GetPerformanceCounter() - started) / frequency;
    if (o.after && sinceStart >= *o.after && stats.frames() >= 2) {
      if (!o.screenshotFile.empty()) {
        if (saveScreenshot(o.screenshotFile, width, height, error)) {
          std::printf("game: saved %s (%d x %d)\n", o.screenshotFile.c_str(), width, height);
        } else {
          std::fprintf(stderr, "game: screenshot failed: %s\n", error.c_str());
          exitCode = 1;
        }
      }
      running = false;
    }
    window.swap();
    stats.add(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency);
  }
  std::printf("game: %zu frames, mean frame time %.2f ms\n", stats.frames(), stats.runMeanMs());
  return exitCode;
}

}  // namespace app
