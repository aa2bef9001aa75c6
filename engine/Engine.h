#pragma once
// The engine: the clock, the type registry, the log, the services the front ends provide
// (input, audio output, preferences, adverts, ...) and the running scene.
//
// One tick, in order: creation of new components; the input point (the modules' inputPass,
// where the UI turns this tick's input into pointer events); as many physics steps as the accumulated
// game time needs (each: components' physics step, the modules' step — physics world and
// trigger contacts —, the delayed calls and routine waits due at the step's time, deferred
// destruction); the frame pass (then the work scheduled with no delay); the late pass; the
// GUI pass; deferred destruction; then a requested scene change.
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"

namespace eng {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  TypeRegistry& types() { return types_; }
  Log& log() { return log_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // The seed of the next scene's random source; each scene run mixes in its load count.
  void setSeed(std::uint64_t seed) { seed_ = seed; }
  std::uint64_t seed() const { return seed_; }
  std::uint64_t nextSceneSeed() { return seed_ * 0x9E3779B97F4A7C15ull + (++scenesStarted_); }

  // Services provided by the front end or by engine subsystems; not owned.
  template <class S> void setService(S* service) { services_[typeid(S)] = service; }
  template <class S> S* service() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second);
  }

  // Modules every new scene gets (physics, navigation, ...), in registration order.
  using ModuleFactory = std::function<void(Scene&)>;
  void addSceneModule(ModuleFactory factory) { moduleFactories_.push_back(std::move(factory)); }
  void equip(Scene& scene) const;

  Scene* scene() const { return scene_.get(); }
  // Starts `scene` now, or at the end of the tick when called during one. The old scene is
  // shut down at once and freed when the next tick starts; the kept-alive object moves over.
  void setScene(std::unique_ptr<Scene> scene);
  // An empty scene, equipped with the modules, not started.
  std::unique_ptr<Scene> makeScene(std::string name, int buildIndex = -1);

  // The one object kept alive across scene changes (replaces any earlier one).
  void keepAlive(GameObject* go) { keptAlive_ = go; }
  GameObject* keptAlive() const { return keptAlive_; }

  // Advances by `realSeconds` of real time.
  void tick(float realSeconds);
  bool inTick() const { return inTick_; }

  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  void switchScene(std::unique_ptr<Scene> next);

  Clock clock_;
  Log log_;
  TypeRegistry types_;
  std::uint64_t seed_ = 1;
  std::uint64_t scenesStarted_ = 0;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<ModuleFactory> moduleFactories_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> pendingScene_;
  // Replaced scenes: shut down, but their memory stays until the next tick starts, since the
  // call that replaced them outside a tick (a button click made by a test or an input
  // script) may still be running inside one of their components.
  std::vector<std::unique_ptr<Scene>> retired_;
  GameObject* keptAlive_ = nullptr;
  double frameTime_ = 0.0;
  double fixedTime_ = 0.0;
  double accumulator_ = 0.0;
  bool inTick_ = false;
  bool quit_ = false;
};

}  // namespace eng

namespace eng {
template <class T> T& GameObject::addComponent() {
  const TypeInfo& type = scene().engine().types().of<T>();
  return static_cast<T&>(adopt(type.create(), type));
}
template <class T, class SetUp> T& GameObject::addComponent(SetUp&& setUp) {
  const TypeInfo& type = scene().engine().types().of<T>();
  std::unique_ptr<Component> c = type.create();
  setUp(static_cast<T&>(*c));
  return static_cast<T&>(adopt(std::move(c), type));
}
}  // namespace eng
