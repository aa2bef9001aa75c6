/*
 * Runs the game inside a browser page. startWebGame waits for the stored data, then makes the one
 * WebGame, whose start() builds services, renderer, interface and first scene in order of need;
 * only if that succeeds does the browser begin calling frame(). A frame turns queued page events
 * into input, ticks the engine, hands the store's writes to the page's storage and draws. The
 * widgets gathered for drawing are kept, since describe() reports them to the page as JSON between
 * frames. The two exported functions at the end reach the game through gGame and may be called
 * before it exists.
 */
#include "app/web/WebApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/FrontEndCommands.h"
#include "app/Setup.h"
#include "app/desktop/AdvertOverlay.h"
#include "app/desktop/FrameStats.h"
#include "app/desktop/Gl.h"
#include "app/desktop/ImGuiLayer.h"
#include "app/desktop/ShapeRenderer.h"
#include "app/desktop/SpriteBook.h"
#include "app/desktop/WidgetPainter.h"
#include "app/web/PageCalls.h"
#include "app/web/WebAudio.h"
#include "app/web/WebInput.h"
#include "app/web/WebServices.h"
#include "app/web/WebStorage.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/nav/Navigation.h"
#include "engine/render/FrameGather.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiSystem.h"
#include "nlohmann/json.hpp"

namespace app {

namespace {

void echo(const eng::LogEntry& e) {
  if (e.level == eng::LogLevel::Event) {
    std::printf("[%9.3f] %s %s\n", e.time, e.kind.c_str(), e.text.c_str());
    return;
  }
  std::fprintf(stderr, "[%9.3f] %s: %s\n", e.time, std::string(eng::toString(e.level)).c_str(), e.text.c_str());
}

// Owns the engine and all that is built around it. The constructor only keeps the options; most
// parts are pointers because start() makes them, once what they depend on is ready.
class WebGame {
 public:
  explicit WebGame(const WebOptions& o) : options_(o) {}

  // On false the main loop is never set, so frame() may count on every pointer made here. The log
  // echo is set before the services are made, so that what they log while being built is printed.
  bool start() {
    // With seed 0 the clock's milliseconds are used, cut to a whole number: 1234.5 gives seed
    // 1234. Give a seed to make a run repeatable.
    engine_.setSeed(options_.seed ? options_.seed : static_cast<unsigned long long>(emscripten_get_now()));
    engine_.log().setEcho(echo);
    services_ = std::make_unique<WebServices>(engine_, options_.standInAdverts);
    registerAll(engine_);
    eng::installNavigation(engine_).cache().setBakedFolder(kWebNavMeshes, &engine_.log());
    frontEnd_ = std::make_unique<FrontEndCommands>(engine_, services_->input, services_->screen, &services_->ads);
    // 1 and 0 force the phone's or the desktop's layout; only a negative value asks the page about
    // the device.
    const bool phone = options_.phone >= 0 ? options_.phone == 1 : web_is_touch_device() != 0;
    frontEnd_->setDevice(phone);
    if (options_.quality >= 0) services_->quality.setLevel(options_.quality);
    // The store's warnings (a damaged save kept aside) are shown to the player too.
    for (const std::string& w : services_->prefs.warnings()) web_show_text(w.c_str());

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.preserveDrawingBuffer = EM_FALSE;
    context_ = emscripten_webgl_create_context("#canvas", &attrs);
    if (context_ <= 0) {
      web_show_text("This browser has no WebGL2: the game cannot draw here.");
      return false;
    }
    // The renderer and the interface layer make their GL objects in the current context, so this
    // comes before both init calls.
    emscripten_webgl_make_context_current(context_);
    std::string error, warning;
    renderer_ = std::make_unique<ShapeRenderer>();
    if (!renderer_->init(error)) {
      std::fprintf(stderr, "game: the renderer did not start: %s\n", error.c_str());
      return false;
    }
    ui_ = std::make_unique<ImGuiLayer>();
    if (!ui_->init(nullptr, nullptr, kWebFonts, error, warning)) {
      std::fprintf(stderr, "game: %s\n", error.c_str());
      return false;
    }
    if (!warning.empty()) engine_.log().warn(warning);
    input_ = std::make_unique<WebInput>(services_->input);
    sprites_ = std::make_unique<SpriteBook>(std::string(kWebLevels) + "/sprites", engine_.log());
    painter_ = std::make_unique<WidgetPainter>(*ui_, *sprites_);
    adverts_ = std::make_unique<AdvertOverlay>(services_->ads, &services_->translator);
    if (!services_->loadFirstScene(options_.buildIndex)) return false;
    // Taken last, so the first frame's length does not include the time spent loading.
    last_ = emscripten_get_now();
    return true;
  }

  // The order matters: input is complete before the tick reads it, and drawing comes after the
  // tick so that it shows the new state.
  void frame() {
    const double now = emscripten_get_now();
    // The clock is in milliseconds and the engine takes seconds: 16 ms becomes 0.016.
    const auto dt = static_cast<float>((now - last_) / 1000.0);
    last_ = now;
    int width = 1, height = 1;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    // A canvas collapsed to 0 by 0 is reported to the game as 1 by 1, so code dividing by the
    // screen's size never meets a zero.
    const eng::Vec2 screen(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    services_->screen.size = screen;

    input_->beginTick();
    for (const WebInput::Event& e : input_->takeEvents()) {
      // Presses on an advert are the advert's: the game does not see them.
      if (const auto at = WebInput::pointerPress(e); at && adverts_->takesPointer(*at, screen)) {
        // Remembered until the release, which may come in a later frame.
        advertPressed_ = true;
        continue;
      }
      // The release goes to the advert wherever it happens, even off the advert, because the game
      // never saw the press and would otherwise get a release without one. A release with no
      // advert press before it falls through to the game.
      if (const auto at = WebInput::pointerRelease(e); at && advertPressed_) {
        advertPressed_ = false;
        adverts_->click(*at, screen);
        continue;
      }
      input_->apply(e);
    }
    // The front end acts between the events and endEvents, so what it adds to the input belongs to
    // this same tick.
    frontEnd_->beforeTick();
    input_->endEvents(dt);
    // Comparing revisions calls the page only when the window setting has changed, not on each
    // frame.
    if (services_->window.revision() != windowSeen_) {
      windowSeen_ = services_->window.revision();
      web_set_fullscreen(services_->window.fullscreen() ? 1 : 0);
    }
    if (services_->quality.revision() != qualitySeen_) {
      qualitySeen_ = services_->quality.revision();
      renderer_->setQuality(services_->quality.level());
    }
    const double tickStart = emscripten_get_now();
    engine_.tick(dt);
    services_->scenes.advance();
    const double tickMs = emscripten_get_now() - tickStart;
    // The frame's writes go to the page's storage together.
    storage_.afterFrame(services_->prefs.writeCount());

    draw(width, height, screen);
    // The first figure runs from the top of the frame through drawing, the second covers the tick
    // and the scene loader; both are turned from milliseconds into seconds.
    stats_.add((emscripten_get_now() - now) / 1000.0, tickMs / 1000.0);
    // The page is told once, in the first frame that ends with a scene in place and no load under
    // way.
    if (!shown_ && engine_.scene() && !services_->scenes.loading()) {
      shown_ = true;
      web_game_shown();
    }
  }

  // Paints from back to front: the world, the hurt edge, the scene's widgets, the GUI boxes, the
  // loading bar and last the adverts, which must cover the rest. Without a scene frame_ is not
  // refilled, so the renderer gets the previous contents again.
  void draw(int width, int height, eng::Vec2 screen) {
    const double now = engine_.clock().realTime;
    if (engine_.scene()) eng::gatherFrame(*engine_.scene(), frame_, &services_->hitFeedback, now);
    renderer_->draw(frame_, width, height);
    ui_->beginFrame();
    painter_->begin(ImGui::GetBackgroundDrawList(), screen.y, 1.0f);
    // Widgets point at objects of the scene. Without a scene the list is emptied, or describe()
    // would follow pointers to objects that are gone.
    if (engine_.scene()) eng::ui::gatherUi(*engine_.scene(), widgets_);
    else widgets_.clear();
    painter_->paintHurtEdge(services_->hitFeedback.hurtEdge(now), screen.x);
    painter_->paint(widgets_);
    painter_->paint(services_->gui.boxes());
    if (services_->scenes.loading()) painter_->paintProgress(services_->scenes.progress().progress, screen.x);
    adverts_->paint(ImGui::GetBackgroundDrawList(), *ui_, screen, 1.0f);
    ui_->endFrame();
  }

  // What the page's tests and tools read: the scene, the store, the widgets on screen.
  std::string describe() const {
    // Some keys appear only when they apply: "sounds" with page audio, "player" when the tagged
    // object is found, "advert" while a full-screen one shows. A scene of -1 means that none is
    // loaded.
    nlohmann::json out;
    out["scene"] = engine_.scene() ? engine_.scene()->buildIndex() : -1;
    out["loading"] = services_->scenes.loading();
    out["frames"] = stats_.frames();
    out["meanFrameMs"] = stats_.runMeanMs();
    out["meanTickMs"] = stats_.runTickMs();
    out["steps"] = engine_.clock().physicsSteps;
    out["writes"] = services_->prefs.writeCount();
    out["syncedWrites"] = storage_.syncedWrites();
    out["syncing"] = storage_.syncing();
    out["store"] = services_->prefs.path().string();
    if (services_->webAudio) out["sounds"] = services_->webAudio->started();
    if (engine_.scene())
      if (const eng::GameObject* player = engine_.scene()->findWithTag("viking")) {
        const eng::Vec3 p = player->transform().position();
        out["player"] = {p.x, p.y, p.z};
      }
    out["warnings"] = services_->prefs.warnings();
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : services_->prefs.entries()) prefs[key] = value;
    out["prefs"] = prefs;
    // Widgets in drawing pixels, the origin at the bottom left: an image by its object's name,
    // a label with its text too, as written ("source", the game's own language) and as shown
    // ("text", in the player's).
    nlohmann::json items = nlohmann::json::array();
    for (const eng::ui::UiDrawItem& item : widgets_) {
      // An item without an object has no name to report, so it is left out.
      if (!item.object) continue;
      nlohmann::json w = {{"name", item.object->name},
                          {"x", item.bounds.centre().x},
                          {"y", item.bounds.centre().y},
                          {"w", item.bounds.size().x},
                          {"h", item.bounds.size().y}};
      if (const auto* button = item.object->component<eng::ui::Button>()) w["interactable"] = button->interactable();
      if (item.kind == eng::ui::UiDrawItem::Kind::Label && item.runs) {
        // A label can be split into several runs; joined, "Gold " and "12" read "Gold 12".
        std::string text;
        for (const eng::ui::TextRun& r : *item.runs) text += r.text;
        w["text"] = text;
        if (const auto* label = item.object->component<eng::ui::Label>()) w["source"] = label->text();
      }
      items.push_back(std::move(w));
    }
    out["widgets"] = items;
    // A full-screen stand-in advert, with its close button, while one shows.
    if (services_->ads.fullScreen()) {
      // Uses the screen size of the latest frame, so the point fits what was last drawn.
      const eng::ui::Bounds close = advertLayout(services_->screen.size).close;
      out["advert"] = {{"x", close.centre().x}, {"y", close.centre().y}};
    }
    return out.dump();
  }

  // For when the page is about to be hidden and there may be no next frame to pass the writes on.
  void flushStorage() { storage_.flush(); }

 private:
  WebOptions options_;
  eng::Engine engine_;
  std::unique_ptr<WebServices> services_;
  std::unique_ptr<FrontEndCommands> frontEnd_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  std::unique_ptr<ShapeRenderer> renderer_;
  std::unique_ptr<ImGuiLayer> ui_;
  std::unique_ptr<WebInput> input_;
  std::unique_ptr<SpriteBook> sprites_;
  std::unique_ptr<WidgetPainter> painter_;
  std::unique_ptr<AdvertOverlay> adverts_;
  WebStorage storage_;
  FrameStats stats_;
  eng::FrameContents frame_;
  // Refilled by each draw and read by describe() between frames.
  std::vector<eng::ui::UiDrawItem> widgets_;
  // Starts at the largest value, which no real revision is expected to equal, so the first frame
  // hands the quality level to the renderer.
  std::uint64_t qualitySeen_ = ~std::uint64_t{0};
  std::uint64_t windowSeen_ = 0;
  bool advertPressed_ = false;
  bool shown_ = false;
  // When the previous frame began, in milliseconds.
  double last_ = 0.0;
};

// The page's one game; it lives as long as the page.
WebGame* gGame = nullptr;

void runFrame(void*) { gGame->frame(); }

}  // namespace

// The options are captured by value because the callback may run after the caller's own have gone.
// A storage error is only printed, and the game starts all the same.
void startWebGame(const WebOptions& options) {
  WebStorage::load([options](const std::string& error) {
    if (!error.empty()) std::fprintf(stderr, "game: the browser's storage could not be read (%s)\n", error.c_str());
    gGame = new WebGame(options);
    if (!gGame->start()) return;
    // The browser's animation frame paces the loop.
    emscripten_set_main_loop_arg(runFrame, nullptr, 0, false);
  });
}

}  // namespace app

extern "C" {
// For the page: the game's state as JSON (an empty object before it starts).
EMSCRIPTEN_KEEPALIVE const char* web_game_state() {
  // Static, so the returned pointer stays valid after the call; the next call overwrites the text,
  // so the page must copy it first.
  static std::string text;
  text = app::gGame ? app::gGame->describe() : std::string("{}");
  return text.c_str();
}

// For the page: the tab is being hidden or closed; what is written goes to storage now.
EMSCRIPTEN_KEEPALIVE void web_game_hidden() {
  if (app::gGame) app::gGame->flushStorage();
}
}
