#include "app/desktop/DesktopApp.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/DataPaths.h"
#include "app/FrontEndCommands.h"
#include "app/InputRecorder.h"
#include "app/LogFile.h"
#include "app/Setup.h"
#include "app/StateDigest.h"
#include "app/desktop/AdvertOverlay.h"
#include "app/desktop/DesktopServices.h"
#include "app/desktop/FrameOverlay.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/ImGuiLayer.h"
#include "app/desktop/ScaledTarget.h"
#include "app/desktop/Screenshot.h"
#include "app/desktop/SdlInput.h"
#include "app/desktop/SdlPad.h"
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
#include "flow/Duraklat.h"
#include "flow/SettingsKeys.h"

namespace app {

namespace {

constexpr int kExitBadCommandLine = 2;
constexpr int kExitNoGraphics = 3;
constexpr int kExitNoData = 1;
constexpr double kShortestFrame = 1.0 / 250.0;
// Screens where nothing moves on its own (menus, a pause, the shop) are drawn at most this often:
// 20 a second answers a click quickly enough. Left alone for a few seconds they slow to 10 a
// second, which keeps an idle menu well under 0.6 of a core on a software renderer; the first
// key, click, touch or pad button brings the 20 back for that very frame.
constexpr double kQuietFrame = 1.0 / 20.0;
constexpr double kIdleFrame = 1.0 / 10.0;
constexpr double kIdleAfterSeconds = 3.0;
// A stepped run catches up at most this many steps in one frame; a longer stall slows it down.
constexpr int kMostStepsAFrame = 10;

// Every line goes to the log file; the console shows errors only, or everything with --verbose
// (events on stdout, the developer log on stderr, as the headless runner prints them).
void echo(const eng::LogEntry& e, bool verbose, LogFile& file) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "[%9.3f] ", e.time);
  const std::string line = e.level == eng::LogLevel::Event
                               ? stamp + e.kind + " " + e.text
                               : stamp + std::string(eng::toString(e.level)) + ": " + e.text;
  file.write(line);
  if (e.level == eng::LogLevel::Event) {
    if (verbose) std::printf("%s\n", line.c_str());
  } else if (verbose || e.level == eng::LogLevel::Error) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

// A script of timed input played over the player's own (demos, tests, replays); null without
// one. Its front-end commands go to `frontEnd`.
std::unique_ptr<eng::input::ScriptPlayer> loadScript(const std::string& file, eng::Engine& engine,
                                                     FrontEndCommands& frontEnd, std::string& error) {
  if (file.empty()) return nullptr;
  eng::input::InputScript script;
  if (!eng::input::loadInputScript(file, script, error)) return nullptr;
  for (const std::string& w : script.warnings) engine.log().warn(w);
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
bool isPlayerInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION: return true;
    default: return false;
  }
}

// Opens the recording of every input that reaches the game and routes the input to it.
bool openRecording(const DesktopOptions& o, InputRecorder& recorder, DesktopServices& services,
                   FrontEndCommands& frontEnd, std::string& error) {
  if (!recorder.open(o.recordFile, "recorded by game; play it again with\n" + replayCommand(o, 0), error)) return false;
  auto record = [&recorder](const eng::input::ScriptCommand& c) { recorder.record(c); };
  services.input.setRecorder(record);
  frontEnd.setRecorder(record);
  eng::input::ScriptCommand device;
  device.kind = eng::input::ScriptCommand::Kind::Device;
  device.phone = o.phone;
  recorder.record(device);
  return true;
}

// Where the window opens: the size asked for on the command line, else where the player last
// left it. Runs in whole steps (tests, replays) keep to the command line, so they look the same
// on every machine.
struct WindowPlace {
  int width = 1280, height = 720;
  bool placed = false;
  int x = 0, y = 0;
};

WindowPlace windowPlaceFor(const DesktopOptions& o, const eng::Prefs& prefs) {
  WindowPlace p;
  p.width = o.width;
  p.height = o.height;
  if (o.sizeGiven || o.stepped()) return p;
  const auto stored = [&](std::string_view key, int lo, int hi, int& out) {
    if (!prefs.hasKey(key)) return false;
    const int v = prefs.getInt(key);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
  };
  int w = 0, h = 0;
  if (stored(settings::WindowWidth, 64, 16384, w) && stored(settings::WindowHeight, 64, 16384, h)) {
    p.width = w;
    p.height = h;
  }
  p.placed = stored(settings::WindowX, -100000, 100000, p.x) && stored(settings::WindowY, -100000, 100000, p.y);
  return p;
}

// The window, its GL renderer and the widget layer; false with the reason printed when any of
// them cannot start.
struct Graphics {
  SdlWindow window;
  ShapeRenderer renderer;
  ImGuiLayer ui;
  const char* glRenderer = nullptr;

  bool open(const DesktopOptions& o, const WindowPlace& place, eng::Log& log) {
    std::string error;
    if (!window.open("Warrior", place.width, place.height, o.vsync, error)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return false;
    }
    if (!renderer.init(error)) {
      std::fprintf(stderr, "game: the renderer did not start: %s\n", error.c_str());
      return false;
    }
    std::string warning;
    if (!ui.init(window.handle(), window.context(), fontFolder(), error, warning)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return false;
    }
    if (!warning.empty()) log.warn(warning);
    glRenderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (place.placed) window.place(place.x, place.y);
    return true;
  }
};

// The frame loop: window events into the input, the engine's ticks (free or in whole steps),
// drawing, and the end of a timed run with its screenshot and held frames.
class FrameLoop {
 public:
  FrameLoop(const DesktopOptions& o, eng::Engine& engine, DesktopServices& services, Graphics& g,
            FrontEndCommands& frontEnd, InputRecorder& recorder, eng::input::ScriptPlayer* script,
            const std::string& levels)
      : o_(o),
        engine_(engine),
        services_(services),
        g_(g),
        frontEnd_(frontEnd),
        recorder_(recorder),
        script_(script),
        input_(services.input, g.window.handle()),
        pad_(services.input, engine.log()),
        sprites_(levels + "/sprites", engine.log()),
        painter_(g.ui, sprites_),
        adverts_(services.ads, &services.translator),
        windowSeen_(~std::uint64_t{0}),  // the settings are applied on the first tick
        overlay_(o.overlay),
        digest_(o.digestEvery),
        step_(engine.clock().fixedStep),
        frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

  // Runs until the window closes, the game quits or a timed run ends; the exit code.
  int run() {
    started_ = SDL_GetPerformanceCounter();
    lastInput_ = started_;
    Uint64 last = started_;
    while (running_) {
      const Uint64 frameStart = SDL_GetPerformanceCounter();
      const float dt = static_cast<float>(static_cast<double>(frameStart - last) / frequency_);
      last = frameStart;
      g_.window.drawableSize(width_, height_);
      screen_ = eng::Vec2(static_cast<float>(std::max(width_, 1)), static_cast<float>(std::max(height_, 1)));
      services_.screen.size = screen_;

      const Uint64 tickStart = SDL_GetPerformanceCounter();
      if (!o_.stepped()) freeTick(dt);
      else steppedTicks(dt);
      const double tickSeconds = static_cast<double>(SDL_GetPerformanceCounter() - tickStart) / frequency_;

      drawFrame();
      if (timeIsUp() && stats_.frames() >= 2) {
        finishTimedRun();
        running_ = false;
      }
      g_.window.swap();
      const double busy = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency_;
      stats_.add(busy, tickSeconds);
      rest(busy);
    }
    if (!o_.stepped()) rememberWindow();
    digest_.atEnd(steps_, engine_, &services_.prefs);
    if (recorder_.isOpen()) {
      recorder_.comment(std::to_string(steps_) + " steps; " + replayCommand(o_, steps_));
      std::string error;
      if (!recorder_.close(error)) {
        std::fprintf(stderr, "game: %s\n", error.c_str());
        exitCode_ = 1;
      }
    }
    char summary[160];
    std::snprintf(summary, sizeof summary, "game: %zu frames at %d x %d, mean frame time %.2f ms (game %.2f ms)",
                  stats_.frames(), o_.width, o_.height, stats_.runMeanMs(), stats_.runTickMs());
    // Timed runs are measurements: their figures are the output. A player's game keeps them in the log.
    if (o_.after || o_.verbose) std::printf("%s\n", summary);
    else engine_.log().info(summary);
    return exitCode_;
  }

 public:
  // With --virtual-pad: plugs in the virtual pad the script plays; false with the reason printed.
  bool attachVirtualPad(eng::input::ScriptPlayer* script) {
    std::string error;
    if (!pad_.attachVirtual(error)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return false;
    }
    if (script) script->setPadHandler([this](const eng::input::ScriptCommand& c) { pad_.play(c); });
    return true;
  }

 private:
  // Sleeps out what is left of the frame's share of time: the settings' frame cap, at most 20
  // frames a second while nothing moves on its own (the main menu, a pause, the shop; 10 once
  // left alone), and never faster than any screen shows (where vsync does not pace the loop).
  // Sleeping, never spinning, so a quiet screen leaves the processor to others.
  void rest(double busy) const {
    double shortest = kShortestFrame;
    if (const int cap = services_.window.frameCap(); cap > 0) shortest = std::max(shortest, 1.0 / cap);
    const bool idle = quietScreen() && leftAlone();
    if (quietScreen()) shortest = std::max(shortest, idle ? kIdleFrame : kQuietFrame);
    if (busy >= shortest) return;
    const auto ms = static_cast<Uint32>((shortest - busy) * 1000.0);
    // Left alone, the long rest ends at the first event, so the player's input is drawn at once.
    if (idle) SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
    else SDL_Delay(ms);
  }

  // Nobody has touched anything for a while (never so in runs of whole steps, which keep their
  // pace for their script).
  bool leftAlone() const {
    return !o_.stepped() &&
           static_cast<double>(SDL_GetPerformanceCounter() - lastInput_) / frequency_ > kIdleAfterSeconds;
  }

  bool quietScreen() const {
    const eng::Scene* scene = engine_.scene();
    return scene && (scene->buildIndex() == 0 || engine_.clock().timeScale() == 0.0f);
  }

  // A window left in the background pauses the game, as the pause key would (not in runs of
  // whole steps: they play their script alone).
  void pauseForLostFocus() {
    if (o_.stepped() || !engine_.scene()) return;
    Duraklat* pause = engine_.scene()->findComponent<Duraklat>();
    if (!pause || pause->paused()) return;
    pause->Durdur();
    if (pause->paused()) engine_.log().info("paused: the window lost focus");
  }

  // The window's place and size for the next start, when it is a window.
  void rememberWindow() {
    int x = 0, y = 0, w = 0, h = 0;
    if (!g_.window.windowedGeometry(x, y, w, h)) return;
    services_.prefs.setInt(settings::WindowX, x);
    services_.prefs.setInt(settings::WindowY, y);
    services_.prefs.setInt(settings::WindowWidth, w);
    services_.prefs.setInt(settings::WindowHeight, h);
  }

  // The frame's window events, into the input of the tick about to run.
  void pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      g_.ui.processEvent(event);
      if (isPlayerInput(event)) lastInput_ = SDL_GetPerformanceCounter();
      if (event.type == SDL_QUIT) running_ = false;
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) hadFocus_ = true;
      // Only a focus the window had: some displays report a loss before the window was ever in front.
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && hadFocus_)
        pauseForLostFocus();
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F3 && !event.key.repeat)
        overlay_ = !overlay_;
      // The window's own key: the game's settings see the change through the service.
      if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F11 && !event.key.repeat)
        services_.window.setFullscreen(!services_.window.fullscreen());
      if (advertTakes(event)) continue;
      input_.handle(event);
      pad_.handle(event);
    }
  }

  // Presses on an advert are the advert's: the game does not see them. On a full-screen one,
  // Escape, Enter, the pad's A or B close it as its close button would; keys and pad buttons
  // let go still reach the game, so that nothing stays held behind the advert.
  bool advertTakes(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_CONTROLLERBUTTONDOWN) {
      if (!adverts_.showsFullScreen()) return false;
      const bool closes =
          event.type == SDL_KEYDOWN
              ? !event.key.repeat && (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                      event.key.keysym.scancode == SDL_SCANCODE_RETURN)
              : event.cbutton.button == SDL_CONTROLLER_BUTTON_A || event.cbutton.button == SDL_CONTROLLER_BUTTON_B;
      if (closes) {
        adverts_.close();
        recordAdvertClose();
      }
      return true;
    }
    const auto at = input_.pointerPosition(event);
    if (!at) return false;
    if (isPointerPress(event) && adverts_.takesPointer(*at, screen_)) {
      advertPressed_ = true;
      return true;
    }
    if (isPointerRelease(event) && advertPressed_) {
      advertPressed_ = false;
      if (adverts_.click(*at, screen_)) recordAdvertClose();
      return true;
    }
    return false;
  }

  void recordAdvertClose() {
    if (!recorder_.isOpen()) return;
    eng::input::ScriptCommand close;
    close.kind = eng::input::ScriptCommand::Kind::AdvertClose;
    recorder_.record(close);
  }

  // One engine tick, after passing on the settings' changes of window mode and quality.
  void runTick(float seconds) {
    if (services_.window.revision() != windowSeen_) {
      windowSeen_ = services_.window.revision();
      g_.window.setFullscreen(services_.window.fullscreen());
      // --no-vsync holds for the run, whatever the settings say.
      g_.window.setVsync(o_.vsync && services_.window.vsync());
    }
    if (services_.quality.revision() != qualitySeen_) {
      qualitySeen_ = services_.quality.revision();
      g_.renderer.setQuality(services_.quality.level());
    }
    engine_.tick(seconds);
    services_.scenes.advance();
    if (engine_.quitRequested()) running_ = false;
  }

  // Free play: one tick of the frame's own length.
  void freeTick(float dt) {
    input_.beginTick();
    pollEvents();
    frontEnd_.beforeTick();
    input_.endEvents(dt);
    runTick(dt);
  }

  // Whole steps, as many as the wall clock has run; the frame's events go to the first.
  void steppedTicks(float dt) {
    owed_ += dt;
    int due = static_cast<int>(owed_ / step_);
    if (due > kMostStepsAFrame) {
      due = kMostStepsAFrame;
      owed_ = 0.0;
    } else {
      owed_ -= due * static_cast<double>(step_);
    }
    // With --after, the run ends on its last step exactly.
    if (o_.after) due = static_cast<int>(std::min<long>(due, std::max(0L, std::lround(*o_.after / step_) - steps_)));
    for (int k = 0; k < due && running_; ++k) {
      recorder_.setStep(steps_);
      input_.beginTick();
      if (k == 0) pollEvents();
      recordScreenSize();
      if (script_) script_->apply(engine_.clock().realTime, steps_, services_.input);
      frontEnd_.beforeTick();
      input_.endEvents(step_);
      runTick(step_);
      ++steps_;
      digest_.afterStep(steps_, engine_, &services_.prefs);
      recorder_.flush();
    }
  }

  // A recording notes each new window size, so a replay lays the screen out the same.
  void recordScreenSize() {
    if (!recorder_.isOpen() || screen_ == recordedScreen_) return;
    recordedScreen_ = screen_;
    eng::input::ScriptCommand size;
    size.kind = eng::input::ScriptCommand::Kind::Screen;
    size.from = screen_;
    recorder_.record(size);
  }

  // The world at the settings' render scale, the window's full size when that is 1.
  void drawWorld() {
    const float scale = services_.window.renderScale();
    const int w = std::max(1, static_cast<int>(std::lround(width_ * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(height_ * scale)));
    if (scale < 1.0f && scaled_.bind(w, h)) {
      g_.renderer.draw(frame_, w, h);
      scaled_.present(width_, height_);
      glViewport(0, 0, width_, height_);
      return;
    }
    g_.renderer.draw(frame_, width_, height_);
  }

  void drawFrame() {
    const double now = engine_.clock().realTime;
    if (engine_.scene()) eng::gatherFrame(*engine_.scene(), frame_, &services_.hitFeedback, now);
    drawWorld();

    g_.ui.beginFrame();
    const float pixelsPerPoint = ImGui::GetIO().DisplayFramebufferScale.x;
    painter_.begin(ImGui::GetBackgroundDrawList(), screen_.y, pixelsPerPoint);
    if (engine_.scene()) eng::ui::gatherUi(*engine_.scene(), widgets_);
    painter_.paintHurtEdge(services_.hitFeedback.hurtEdge(now), screen_.x);
    painter_.paint(widgets_);
    painter_.paint(services_.gui.boxes());
    if (services_.scenes.loading()) painter_.paintProgress(services_.scenes.progress().progress, screen_.x);
    adverts_.paint(ImGui::GetBackgroundDrawList(), g_.ui, screen_, pixelsPerPoint);
    if (overlay_)
      drawFrameOverlay(stats_, OverlayFacts{width_, height_, frame_.items.size(), g_.glRenderer ? g_.glRenderer : "",
                                            input_.mouseLook(), services_.soundCard});
    g_.ui.endFrame();
  }

  // A stepped run counts its own time, so that it ends at the same step on any machine.
  bool timeIsUp() const {
    if (!o_.after) return false;
    if (o_.stepped()) return steps_ >= std::lround(*o_.after / step_);
    return static_cast<double>(SDL_GetPerformanceCounter() - started_) / frequency_ >= *o_.after;
  }

  // The end of a run with --after: its screenshot, then its held frames.
  void finishTimedRun() {
    if (!o_.screenshotFile.empty()) {
      std::string error;
      if (saveScreenshot(o_.screenshotFile, width_, height_, error)) {
        std::printf("game: saved %s (%d x %d)\n", o_.screenshotFile.c_str(), width_, height_);
      } else {
        std::fprintf(stderr, "game: screenshot failed: %s\n", error.c_str());
        exitCode_ = 1;
      }
    }
    if (o_.holdFrames > 0) holdFrame();
  }

  // The same moment drawn again and again: what is left of the spread is the machine's.
  void holdFrame() {
    std::vector<double> held;
    held.reserve(static_cast<std::size_t>(o_.holdFrames));
    // The processor time of all the program's threads (the renderer's too): steadier than
    // the wall clock on a shared machine, and what the drawing costs in all.
    const std::clock_t cpuStart = std::clock();
    Uint64 mark = SDL_GetPerformanceCounter();
    for (int k = 0; k < o_.holdFrames; ++k) {
      g_.window.swap();
      drawFrame();
      const Uint64 now = SDL_GetPerformanceCounter();
      held.push_back(static_cast<double>(now - mark) / frequency_);
      mark = now;
    }
    const double cpuMs = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC * 1000.0 / o_.holdFrames;
    const FrameSpread spread = spreadOf(std::move(held));
    std::printf(
        "game: held step %ld, %d frames: mean %.2f ms, median %.2f ms, %.2f .. %.2f ms; processor %.2f ms a "
        "frame\n",
        steps_, o_.holdFrames, spread.meanMs, spread.medianMs, spread.lowMs, spread.highMs, cpuMs);
  }

  const DesktopOptions& o_;
  eng::Engine& engine_;
  DesktopServices& services_;
  Graphics& g_;
  FrontEndCommands& frontEnd_;
  InputRecorder& recorder_;
  eng::input::ScriptPlayer* script_;
  SdlInput input_;
  SdlPad pad_;
  SpriteBook sprites_;
  WidgetPainter painter_;
  AdvertOverlay adverts_;
  ScaledTarget scaled_;
  FrameStats stats_;
  eng::FrameContents frame_;
  std::vector<eng::ui::UiDrawItem> widgets_;
  std::uint64_t qualitySeen_ = ~std::uint64_t{0};
  std::uint64_t windowSeen_;
  bool overlay_;
  bool running_ = true;
  bool advertPressed_ = false;
  bool hadFocus_ = false;
  int exitCode_ = 0;
  long steps_ = 0;     // of a stepped run
  double owed_ = 0.0;  // wall time the stepped run has not yet stepped through
  eng::Vec2 recordedScreen_{0.0f};
  DigestPrinter digest_;
  const float step_;
  const double frequency_;
  Uint64 started_ = 0;
  Uint64 lastInput_ = 0;  // the last key, click, touch or pad input
  int width_ = 0;
  int height_ = 0;
  eng::Vec2 screen_{1.0f};
};

}  // namespace

int runDesktop(const DesktopOptions& o) {
  LogFile logFile;
  std::string logProblem;
  if (!logFile.open(logFolder(), logProblem)) std::fprintf(stderr, "game: no log file: %s\n", logProblem.c_str());
  eng::Engine engine;
  engine.setSeed(o.seed);
  engine.log().setEcho([&o, &logFile](const eng::LogEntry& e) { echo(e, o.verbose, logFile); });
  const std::string levels = levelsFolderFor(o.levelFile);
  if (levels.empty()) {
    std::fprintf(stderr, "game: %s\n", dataProblem().c_str());
    return kExitNoData;
  }
  // The services outlive the engine's scenes (see DesktopServices.h); they are made before
  // any scene exists and the engine lets go of them before its last scene ends.
  DesktopServices services(engine, o, levels);
  registerAll(engine);
  useBakedNavMeshes(engine);
  std::string error;
  FrontEndCommands frontEnd(engine, services.input, services.screen, &services.ads);
  frontEnd.setDevice(o.phone);
  InputRecorder recorder;
  if (!o.recordFile.empty() && !openRecording(o, recorder, services, frontEnd, error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return kExitBadCommandLine;
  }
  const auto script = loadScript(o.inputFile, engine, frontEnd, error);
  if (!o.inputFile.empty() && !script) {
    std::fprintf(stderr, "game: bad input script: %s\n", error.c_str());
    return kExitBadCommandLine;
  }
  // A bad level is refused before any window opens.
  if (const int failed = services.loadFirstScene(o, levels)) return failed;
  // Without a display there is nothing to play on: say what is missing rather than run unseen.
  if (!displayAvailable(error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return kExitNoGraphics;
  }

  Graphics graphics;
  if (!graphics.open(o, windowPlaceFor(o, services.prefs), engine.log())) return kExitNoGraphics;
  FrameLoop loop(o, engine, services, graphics, frontEnd, recorder, script.get(), levels);
  if (o.virtualPad && !loop.attachVirtualPad(script.get())) return kExitBadCommandLine;
  return loop.run();
}

}  // namespace app
