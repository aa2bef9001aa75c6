#pragma once
// An engine with the user interface registered, its services in place and a level loaded
// from JSON text, ticked at the fixed step with input filled per tick.
#include <gtest/gtest.h>

#include <functional>
#include <string_view>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/input/InputState.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

namespace testing_support {

struct UiWorld {
  eng::Engine engine;
  eng::ui::Screen screen;
  eng::input::InputState input;
  eng::ui::Gui gui;

  explicit UiWorld(eng::Vec2 screenSize = {1280.0f, 720.0f}) {
    screen.size = screenSize;
    engine.setService(&screen);
    engine.setService(&input);
    engine.setService(&gui);
    eng::ui::registerUi(engine);
  }

  // Loads and starts a level made of `objects` (a JSON list).
  eng::Scene& load(std::string_view objects) {
    const std::string text = std::string(R"({"objects": )") + std::string(objects) + "}";
    eng::LoadResult r = eng::LevelLoader(engine).loadText(text, "test.json");
    EXPECT_TRUE(r) << r.error.message();
    if (!r) r.scene = engine.makeScene("empty");
    engine.setScene(std::move(r.scene));
    return *engine.scene();
  }
  // The error of a level that must be refused.
  std::string refusal(std::string_view objects) {
    const std::string text = std::string(R"({"objects": )") + std::string(objects) + "}";
    eng::LoadResult r = eng::LevelLoader(engine).loadText(text, "test.json");
    EXPECT_FALSE(r);
    return r ? std::string() : r.error.message();
  }

  void tick(const std::function<void(eng::input::InputState&)>& events = {}) {
    input.beginTick();
    if (events) events(input);
    input.endEvents(0.02f);
    engine.tick(0.02f);
  }
  void ticks(int n) {
    for (int i = 0; i < n; ++i) tick();
  }

  eng::Scene& scene() { return *engine.scene(); }
  eng::ui::UiSystem& ui() { return scene().module<eng::ui::UiSystem>(); }
  eng::GameObject& object(std::string_view path) {
    eng::GameObject* go = scene().findByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  template <class T> T& at(std::string_view path) {
    T* c = object(path).component<T>();
    EXPECT_NE(c, nullptr) << path;
    return *c;
  }
};

// A Rect entry for level data: pinned at the bottom left of its parent, `size` units large.
inline std::string rectAt(float x, float y, float w, float h) {
  return R"({"type": "Rect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "offset": [)" +
         std::to_string(x) + ", " + std::to_string(y) + R"(], "size": [)" + std::to_string(w) + ", " +
         std::to_string(h) + "]}";
}

}  // namespace testing_support
