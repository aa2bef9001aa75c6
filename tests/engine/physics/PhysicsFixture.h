/*
 * Gives the physics tests an engine with one scene, short builders for objects and colliders, and
 * a journal of trigger events. A test fills the scene first; the first step() hands it to the
 * engine and then ticks by the fixed step. The scene pointer stays usable throughout, while
 * ownership moves from the fixture to the engine.
 */
#pragma once
// A scene with physics built by code: objects made before start() (or the first step) join
// the world with the fields set here; one physics step per tick.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"

namespace physics_test {

// Writes the trigger hooks its object receives: "<object> enter <other object>".
struct Recorder : eng::Component {
  std::vector<std::string>* journal = nullptr;
  int stays = 0;
  // Without a journal, enter and exit go unrecorded, but stays are still counted.
  void note(const char* what, eng::Collider& other) {
    if (journal) journal->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
  }
  void onTriggerEnter(eng::Collider& other) override { note("enter", other); }
  void onTriggerStay(eng::Collider&) override { ++stays; }
  void onTriggerExit(eng::Collider& other) override { note("exit", other); }
};

struct Fixture {
  eng::Engine engine;
  std::unique_ptr<eng::Scene> unstarted;
  eng::Scene* scene = nullptr;
  std::vector<std::string> journal;

  // The settings are given to the scene before it starts. Text that is not valid JSON makes parse
  // throw, which fails the test.
  explicit Fixture(const std::string& settings = "{}") {
    eng::registerPhysicsTypes(engine);
    engine.types().add<Recorder>("Recorder");
    unstarted = engine.makeScene("test");
    unstarted->setSettings(nlohmann::json::parse(settings));
    scene = unstarted.get();
  }

  eng::PhysicsWorld& world() { return scene->module<eng::PhysicsWorld>(); }
  void start() {
    // The move leaves unstarted null, so later calls do nothing and step() can call this each
    // time.
    if (unstarted) engine.setScene(std::move(unstarted));
  }
  void step(int n = 1) {
    start();
    for (int i = 0; i < n; ++i) engine.tick(engine.clock().fixedStep);
  }

  eng::GameObject& object(const std::string& name, eng::Vec3 at, eng::Transform* parent = nullptr) {
    eng::GameObject& go = scene->create(name, parent);
    // Sets the world position even under a parent, so children are placed in the same coordinates
    // as everything else.
    go.transform().setPosition(at);
    return go;
  }
  Recorder& record(eng::GameObject& go) {
    auto& r = go.addComponent<Recorder>();
    r.journal = &journal;
    return r;
  }
  // The size is in full edge lengths, not half extents.
  eng::BoxCollider& box(eng::GameObject& go, eng::Vec3 size, bool trigger = false) {
    auto& b = go.addComponent<eng::BoxCollider>();
    b.size = size;
    b.trigger = trigger;
    return b;
  }
  eng::SphereCollider& sphere(eng::GameObject& go, float radius, bool trigger = false) {
    auto& s = go.addComponent<eng::SphereCollider>();
    s.radius = radius;
    s.trigger = trigger;
    return s;
  }
  // A floor 40 x 40 whose top is at y = 0.
  eng::GameObject& floor() {
    eng::GameObject& f = object("Floor", {0, -0.5f, 0});
    box(f, {40, 1, 40});
    return f;
  }
  // Empties the journal as it returns it, so the next call yields just the events since this one.
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

}  // namespace physics_test
