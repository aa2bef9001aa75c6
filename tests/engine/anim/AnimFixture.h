#pragma once
// Loads small levels with the animation components and a component that records the
// operations clip events call on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/Register.h"
#include "engine/anim/StateMachine.h"

namespace anim_test {

struct Recorder : eng::Component {
  std::vector<std::string> calls;
  void A() { calls.push_back("A"); }
  void B() { calls.push_back("B"); }
  void C() { calls.push_back("C"); }
  void StrikeHit() { calls.push_back("StrikeHit"); }
  int count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
  static void reflect(eng::TypeBuilder<Recorder>& t) {
    t.op("A", &Recorder::A).op("B", &Recorder::B).op("C", &Recorder::C).op("StrikeHit", &Recorder::StrikeHit);
  }
};

struct World {
  eng::Engine engine;
  World() {
    eng::anim::registerTypes(engine);
    engine.types().add<Recorder>("Recorder");
    engine.clock().maxFrameTime = 100.0f;  // the tests choose their own, sometimes huge, steps
  }

  // Loads `level` (JSON text) and starts it; fails the test on a load error.
  eng::Scene& load(const std::string& level, const std::string& file = "test.json") {
    auto r = eng::LevelLoader(engine).loadText(level, file);
    EXPECT_TRUE(r) << r.error.message();
    if (!r) r.scene = engine.makeScene("empty");
    eng::Scene& s = *r.scene;
    engine.setScene(std::move(r.scene));
    return s;
  }
  eng::LoadError refuse(const std::string& level, const std::string& file = "test.json") {
    auto r = eng::LevelLoader(engine).loadText(level, file);
    EXPECT_FALSE(r) << "the level was accepted";
    return r.error;
  }

  // Advances game time by as many steps of `step` game seconds as fit in `seconds`.
  void run(float seconds, float step) {
    const int n = static_cast<int>(seconds / step + 1e-3f);
    for (int i = 0; i < n; ++i) engine.tick(step / scale());
  }
  float scale() const { return engine.clock().timeScale() > 0.0f ? engine.clock().timeScale() : 1.0f; }

  eng::GameObject& object(const std::string& path) {
    eng::GameObject* go = engine.scene()->findByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return *go;
  }
  eng::anim::StateMachine& machine(const std::string& path) {
    return *object(path).component<eng::anim::StateMachine>();
  }
  eng::anim::ClipPlayer& player(const std::string& path) { return *object(path).component<eng::anim::ClipPlayer>(); }
  Recorder& recorder(const std::string& path) { return *object(path).component<Recorder>(); }
  int warnings(const std::string& part) {
    int n = 0;
    for (const auto& e : engine.log().entries())
      if (e.level == eng::LogLevel::Warning && e.text.find(part) != std::string::npos) ++n;
    return n;
  }
};

// A level with one object "/Guy" with a child bone "Arm" (and "Arm/Hand"), the given assets
// and components.
inline std::string level(const std::string& assets, const std::string& components) {
  return R"({ "assets": )" + assets + R"(, "objects": [ { "name": "Guy", "components": )" + components +
         R"(, "children": [ { "name": "Arm", "position": [1, 0, 0], "children": [ { "name": "Hand" } ] } ] } ] })";
}

inline float pitchOf(const eng::Transform& t) {
  float p = t.localEulerAngles().x;
  return p > 180.0f ? p - 360.0f : p;
}

}  // namespace anim_test
