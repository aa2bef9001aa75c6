#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Setup.h"
#include "app/desktop/AdvertOverlay.h"
#include "app/desktop/DesktopServices.h"
#include "app/desktop/DeviceLayout.h"
#include "app/desktop/FrameOverlay.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/ImGuiLayer.h"
#include "app/desktop/LevelPaths.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SdlInput.h"
#include "app/desktop/SdlWindow.h"
#include "app/desktop/ShapeRenderer.h"
#include "app/desktop/SpriteBook.h"
#include "app/desktop/WidgetPainter.h"
#include "engine/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/render/FrameGather.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

constexpr int kExitBadCommandLine = 2;
constexpr int kExitNoGraphics = 3;
constexpr double kShortestFrame = 1.0 / 250.0;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

void echo(const eng::LogEntry& e) {
  if (e.level == eng::LogLevel::Event) {
    std::printf("[%9.3f] %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
    return;
  }
  std::fprintf(stderr, "[%9.3f] %s: %s\n", e.time, std::string(eng::toString(e.level)).c_str(), e.text.c_str());
}

// A script of timed input played over the player's own (demos, tests); null without one.
std::unique_ptr<eng::input::ScriptPlayer> loadScript(const std::string& file, eng::Engine& engine, std::string& error) {
  if (file.empty()) return nullptr;
  eng::input::InputScript script;
  if (!eng::input::loadInputScript(file, script, error)) return nullptr;
  auto player = std::make_unique<eng::input::ScriptPlayer>(std::move(script));
  player->setLog(&engine.log());
  player->setUiHandler([&engine, p = player.get()](const eng::input::ScriptCommand& c) {
    eng::Scene* scene = engine.scene();
    if (!scene) return;
    auto& ui = scene->module<eng::ui::UiSystem>();
    if (c.kind == eng::input::ScriptCommand::Kind::Click) ui.queueClick(c.name, p->where(c));
    else ui.queueSlider(c.name, c.value, p->where(c));
  });
  return player;
}

bool isPointerPress(const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN; }
bool isPointerRelease(const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP; }

}  // namespace

int runDesktop(const DesktopOptions& o) {
  eng::Engine engine;
  engine.setSeed(o.seed);
  engine.log().setEcho(echo);
  const std::string levels = levelsFolderFor(o.levelFile);
  // The services outlive the engine's scenes (see DesktopServices.h); they are made before
  // any scene exists and the engine lets go of them before its last scene ends.
  DesktopServices services(engine, o, levels);
  registerAll(engine);
  std::string error;
  const auto script = loadScript(o.inputFile, engine, error);
  if (!o.inputFile.empty() && !script) {
    std::fprintf(stderr, "game: bad input script: %s\n", error.c_str());
    return kExitBadCommandLine;
  }
  // A bad level is refused before any window opens.
  if (const int failed = services.loadFirstScene(o, levels)) return failed;

  SdlWindow window;
  if (!window.open("Warrior", o.width, o.height, o.vsync, error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return kExitNoGraphics;
  }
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
  const char* glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));

  SdlInput input(services.input, window.handle());
  SpriteBook sprites(levels + "/sprites", engine.log());
  WidgetPainter painter(ui, sprites);
  AdvertOverlay adverts(services.ads);
  FrameStats stats;
  eng::FrameContents frame;
  std::vector<eng::ui::UiDrawItem> widgets;
  std::uint64_t qualitySeen = ~std::uint64_t{0};
  std::uint64_t windowSeen = services.window.revision();
  bool overlay = o.overlay;
  bool running = true;
  bool advertPressed = false;
  const eng::Scene* laidOut = nullptr;
  int exitCode = 0;

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 started = SDL_GetPerformanceCounter();
  Uint64 last = started;
  while (running) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const float dt = static_cast<float>(static_cast<double>(frameStart - last) / frequency);
    last = frameStart;
    int width = 0, height = 0;
    window.drawableSize(width, height);
    const eng::Vec2 screen(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    services.screen.size = screen;

    input.beginTick();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      ui.processEvent(event);
      if (event.type == SDL_QUIT) running = false;
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 && !event.key.repeat)
        overlay = !overlay;
      // The window's own key: the game's settings see the change through the service.
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat)
        services.window.setFullscreen(!services.window.fullscreen());
      // Presses on an advert are the advert's: the game does not see them.
      if (const auto at = input.pointerPosition(event)) {
        if (isPointerPress(event) && adverts.takesPointer(*at, screen)) {
          advertPressed = true;
          continue;
        }
        if (isPointerRelease(event) && advertPressed) {
          advertPressed = false;
          adverts.click(*at, screen);
          continue;
        }
      }
      input.handle(event);
    }
    // Script times are unscaled seconds since the start, as in headless runs.
    if (script) script->apply(engine.clock().realTime, services.input);
    input.endEvents(dt);

    if (services.window.revision() != windowSeen) {
      windowSeen = services.window.revision();
      window.setFullscreen(services.window.fullscreen());
    }
    if (services.quality.revision() != qualitySeen) {
      qualitySeen = services.quality.revision();
      renderer.setQuality(services.quality.level());
    }
    // A scene that has just started gets the device's controls before its components are made.
    if (eng::Scene* scene = engine.scene(); scene && scene != laidOut) {
      laidOut = scene;
      for (const std::string& problem : applyDeviceLayout(*scene, o.phone)) engine.log().warn(problem);
    }
    const Uint64 tickStart = SDL_GetPerformanceCounter();
    engine.tick(dt);
    services.scenes.advance();
    const double tickSeconds = static_cast<double>(SDL_GetPerformanceCounter() - tickStart) / frequency;
    if (engine.quitRequested()) running = false;

    if (engine.scene()) eng::gatherFrame(*engine.scene(), frame);
    renderer.draw(frame, width, height);

    ui.beginFrame();
    const float pixelsPerPoint = ImGui::GetIO().DisplayFramebufferScale.x;
    painter.begin(ImGui::GetBackgroundDrawList(), screen.y, pixelsPerPoint);
    if (engine.scene()) eng::ui::gatherUi(*engine.scene(), widgets);
    painter.paint(widgets);
    painter.paint(services.gui.boxes());
    if (services.scenes.loading()) painter.paintProgress(services.scenes.progress().progress, screen.x);
    adverts.paint(ImGui::GetBackgroundDrawList(), ui, screen, pixelsPerPoint);
    if (overlay)
      drawFrameOverlay(stats, OverlayFacts{width, height, frame.items.size(), glRenderer ? glRenderer : "",
                                           input.mouseLook(), services.soundCard});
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
    const double busy = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
    stats.add(busy, tickSeconds);
    // Where the display does not pace the loop (no vsync, virtual displays), do not spin
    // faster than any screen shows.
    if (busy < kShortestFrame) SDL_Delay(static_cast<Uint32>((kShortestFrame - busy) * 1000.0));
  }
  std::printf("game: %zu frames at %d x %d, mean frame time %.2f ms (game %.2f ms)\n", stats.frames(), o.width,
              o.height, stats.runMeanMs(), stats.runTickMs());
  return exitCode;
}

}  // namespace app
