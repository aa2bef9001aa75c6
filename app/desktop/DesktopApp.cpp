#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/FrontEndCommands.h"
#include "app/InputRecorder.h"
#include "app/Setup.h"
#include "app/StateDigest.h"
#include "app/desktop/AdvertOverlay.h"
#include "app/desktop/DesktopServices.h"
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
// A stepped run catches up at most this many steps in one frame; a longer stall slows it down.
constexpr int kMostStepsAFrame = 10;
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

void echo(const eng::LogEntry& e) {
  if (e.level == eng::LogLevel::Event) {
    std::printf("[%9.3f] %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
    return;
  }
  std::fprintf(stderr, "[%9.3f] %s: %s\n", e.time, std::string(eng::toString(e.level)).c_str(), e.text.c_str());
}

// A script of timed input played over the player's own (demos, tests, replays); null without
// one. Its front-end commands go to `frontEnd`.
std::unique_ptr<eng::input::ScriptPlayer> loadScript(const std::string& file, eng::Engine& engine,
                                                     FrontEndCommands& frontEnd, std::string& error) {
  if (file.empty()) return nullptr;
  eng::input::InputScript script;
  if (!eng::input::loadInputScript(file, script, error)) return nullptr;
  auto player = std::make_unique<eng::input::ScriptPlayer>(std::move(script));
  player->setLog(&engine.log());
  player->setUiHandler(
      [&frontEnd, p = player.get()](const eng::input::ScriptCommand& c) { frontEnd.handle(c, p->where(c)); });
  return player;
}

// How the game was started, for the head of a recording and the command that replays it.
std::string replayCommand(const DesktopOptions& o, long steps) {
  std::string level = !o.levelFile.empty() ? o.levelFile : "--level " + std::to_string(o.buildIndex.value_or(0));
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(steps) * 0.02);
  return "game-headless " + level + " --seed " + std::to_string(o.seed) + " --input " + o.recordFile +
         (steps > 0 ? std::string(" --seconds ") + seconds : std::string());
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
  useBakedNavMeshes(engine);
  std::string error;
  FrontEndCommands frontEnd(engine, services.input, services.screen, &services.ads);
  frontEnd.setDevice(o.phone);
  InputRecorder recorder;
  if (!o.recordFile.empty()) {
    if (!recorder.open(o.recordFile, "recorded by game; play it again with\n" + replayCommand(o, 0), error)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return kExitBadCommandLine;
    }
    auto record = [&recorder](const eng::input::ScriptCommand& c) { recorder.record(c); };
    services.input.setRecorder(record);
    frontEnd.setRecorder(record);
    eng::input::ScriptCommand device;
    device.kind = eng::input::ScriptCommand::Kind::Device;
    device.phone = o.phone;
    recorder.record(device);
  }
  const auto script = loadScript(o.inputFile, engine, frontEnd, error);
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
  int exitCode = 0;
  long steps = 0;     // of a stepped run
  double owed = 0.0;  // wall time the stepped run has not yet stepped through
  eng::Vec2 recordedScreen(0.0f);
  DigestPrinter digest(o.digestEvery);
  const float step = engine.clock().fixedStep;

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

    // The frame's window events, into the input of the tick about to run.
    auto pollEvents = [&] {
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
            if (adverts.click(*at, screen) && recorder.isOpen()) {
              eng::input::ScriptCommand close;
              close.kind = eng::input::ScriptCommand::Kind::AdvertClose;
              recorder.record(close);
            }
            continue;
          }
        }
        input.handle(event);
      }
    };
    auto runTick = [&](float seconds) {
      if (services.window.revision() != windowSeen) {
        windowSeen = services.window.revision();
        window.setFullscreen(services.window.fullscreen());
      }
      if (services.quality.revision() != qualitySeen) {
        qualitySeen = services.quality.revision();
        renderer.setQuality(services.quality.level());
      }
      engine.tick(seconds);
      services.scenes.advance();
      if (engine.quitRequested()) running = false;
    };

    const Uint64 tickStart = SDL_GetPerformanceCounter();
    if (!o.stepped()) {
      // Free play: one tick of the frame's own length.
      input.beginTick();
      pollEvents();
      frontEnd.beforeTick();
      input.endEvents(dt);
      runTick(dt);
    } else {
      // Whole steps, as many as the wall clock has run; the frame's events go to the first.
      owed += dt;
      int due = static_cast<int>(owed / step);
      if (due > kMostStepsAFrame) {
        due = kMostStepsAFrame;
        owed = 0.0;
      } else {
        owed -= due * static_cast<double>(step);
      }
      // With --after, the run ends on its last step exactly.
      if (o.after) due = static_cast<int>(std::min<long>(due, std::max(0L, std::lround(*o.after / step) - steps)));
      for (int k = 0; k < due && running; ++k) {
        recorder.setStep(steps);
        input.beginTick();
        if (k == 0) pollEvents();
        if (recorder.isOpen() && screen != recordedScreen) {
          recordedScreen = screen;
          eng::input::ScriptCommand size;
          size.kind = eng::input::ScriptCommand::Kind::Screen;
          size.from = screen;
          recorder.record(size);
        }
        if (script) script->apply(engine.clock().realTime, steps, services.input);
        frontEnd.beforeTick();
        input.endEvents(step);
        runTick(step);
        ++steps;
        digest.afterStep(steps, engine, &services.prefs);
        recorder.flush();
      }
    }
    const double tickSeconds = static_cast<double>(SDL_GetPerformanceCounter() - tickStart) / frequency;

    auto drawFrame = [&] {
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
    };
    drawFrame();

    // A stepped run counts its own time, so that it ends at the same step on any machine.
    const bool afterIsUp =
        o.after && (o.stepped() ? steps >= std::lround(*o.after / step)
                                : static_cast<double>(SDL_GetPerformanceCounter() - started) / frequency >= *o.after);
    if (afterIsUp && stats.frames() >= 2) {
      if (!o.screenshotFile.empty()) {
        if (saveScreenshot(o.screenshotFile, width, height, error)) {
          std::printf("game: saved %s (%d x %d)\n", o.screenshotFile.c_str(), width, height);
        } else {
          std::fprintf(stderr, "game: screenshot failed: %s\n", error.c_str());
          exitCode = 1;
        }
      }
      // The same moment drawn again and again: what is left of the spread is the machine's.
      if (o.holdFrames > 0) {
        std::vector<double> held;
        held.reserve(static_cast<std::size_t>(o.holdFrames));
        // The processor time of all the program's threads (the renderer's too): steadier than
        // the wall clock on a shared machine, and what the drawing costs in all.
        const std::clock_t cpuStart = std::clock();
        Uint64 mark = SDL_GetPerformanceCounter();
        for (int k = 0; k < o.holdFrames; ++k) {
          window.swap();
          drawFrame();
          const Uint64 now = SDL_GetPerformanceCounter();
          held.push_back(static_cast<double>(now - mark) / frequency);
          mark = now;
        }
        const double cpuMs = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC * 1000.0 / o.holdFrames;
        const FrameSpread spread = spreadOf(std::move(held));
        std::printf(
            "game: held step %ld, %d frames: mean %.2f ms, median %.2f ms, %.2f .. %.2f ms; processor %.2f ms a "
            "frame\n",
            steps, o.holdFrames, spread.meanMs, spread.medianMs, spread.lowMs, spread.highMs, cpuMs);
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
  digest.atEnd(steps, engine, &services.prefs);
  if (recorder.isOpen()) recorder.comment(std::to_string(steps) + " steps; " + replayCommand(o, steps));
  std::printf("game: %zu frames at %d x %d, mean frame time %.2f ms (game %.2f ms)\n", stats.frames(), o.width,
              o.height, stats.runMeanMs(), stats.runTickMs());
  return exitCode;
}

}  // namespace app
