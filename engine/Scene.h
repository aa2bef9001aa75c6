#pragma once
// A scene: the objects of one loaded level, their per-tick lists, the scheduler that runs
// their delayed calls and routines, the random source of the run, and the scene modules
// (physics world, navigation, ...) that engine subsystems attach.
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ObjectPath.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"

namespace eng {

class Engine;
class Log;
struct Clock;
struct TypeInfo;
using RefMap = std::unordered_map<const void*, void*>;

// An engine subsystem's per-scene part. Modules run after the components at each point.
class SceneModule {
 public:
  virtual ~SceneModule() = default;
  // Lower runs first.
  virtual int order() const { return 0; }
  // The scene is fully built (loaded or made by code) and about to start.
  virtual void sceneStarted() {}
  // The input point, first in a tick: the front end has filled this tick's input.
  virtual void inputPass() {}
  virtual void afterPhysicsStep(float /*dt*/) {}
  virtual void afterFrame(float /*dt*/) {}
  virtual void afterLateFrame(float /*dt*/) {}
  // Called once per object being destroyed, before its components are.
  virtual void objectDestroyed(GameObject& /*go*/) {}
  // The scene is ending: its components have been destroyed, but its objects are still in memory
  // (handles into the scene can still be compared against it).
  virtual void sceneEnding() {}
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex = -1);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  Log& log() const;
  const Clock& clock() const;
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  int buildIndex() const { return buildIndex_; }
  const std::string& file() const { return file_; }
  void setFile(std::string f) { file_ = std::move(f); }
  // The level's "settings" object (empty object when it had none).
  const nlohmann::json& settings() const;
  void setSettings(const nlohmann::json& s);

  // Objects.
  GameObject& create(std::string name, Transform* parent = nullptr);
  // Copies `source` and its subtree under `parent` (null: a root). Components are copied with
  // their fields; handles that pointed inside the copied subtree point into the copy.
  GameObject& instantiate(const GameObject& source, Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Destruction waits for the end of the current step or pass.
  void destroy(GameObject* go);
  void destroy(Component* c);
  void destroy(GameObject* go, float delaySeconds);

  std::vector<Transform*>& rootTransforms() { return roots_; }
  const std::vector<Transform*>& rootTransforms() const { return roots_; }
  // The one object a path from the roots names ("/Canvas/Shop/Buy", "/Liste/Satir[1]"; see
  // ObjectPath.h); null when nothing or several objects match. lookup() also says why.
  GameObject* findByPath(std::string_view path) const;
  PathLookup lookup(std::string_view path) const;
  // First active object with the tag, in tree order; all of them.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // First active object with this name anywhere, in tree order.
  GameObject* find(std::string_view name) const;
  template <class T> T* findComponent(bool includeInactive = false) const;
  template <class T> std::vector<T*> findComponents(bool includeInactive = false) const;
  // The scene's one component of exactly class T (its level manager, its player), found through
  // the scene's index of components by class rather than a walk of the whole scene: what
  // findComponent<T>() finds, without the cost of every object listed before it. Components of
  // classes derived from T are not T's. When there are several, the first in tree order.
  template <class T> T* single(bool includeInactive = false) const;

  // Template prototypes live here, inactive, outside the scene's roots.
  Transform& prototypes() { return prototypeRoot_->transform(); }

  // Modules.
  template <class M> M& module();
  template <class M> M* findModule() const;
  void addModule(std::type_index type, std::unique_ptr<SceneModule> module);

  // Lifecycle, driven by the engine.
  void start();
  bool started() const { return started_; }
  void runCreation();
  void inputPass();
  void physicsStep(float dt);
  void framePass(float dt);
  void latePass(float dt);
  void guiPass();
  void flushDestroyed();
  // Tears everything down (onSwitchedOff, onDestroy), as when another scene replaces this one.
  void shutdown();

  // Hands a root object and its subtree to another scene (kept alive across loads).
  void moveTo(GameObject& go, Scene& other);

  std::size_t objectCount() const { return liveObjects_; }
  // Whether `address` is one of this scene's objects, their transforms or their components
  // (destroyed ones included, while the scene holds their memory): what a handle kept outside
  // the scene (in a static, say) points into. It looks at every object.
  bool owns(const void* address) const;
  bool shuttingDown() const { return shutDown_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  void componentAdded(Component& c);
  void listComponent(Component& c);
  GameObject& cloneNode(const GameObject& src, Transform* parent, RefMap& map, std::vector<Component*>& copies);
  GameObject& copyTree(const GameObject& source, Transform* parent, const Vec3* position, const Quat* rotation);
  void updateRunning(Component& c);
  // Recomputes the active state of a subtree and runs what the changes call for.
  void activateSubtree(GameObject& go);
  void destroyNow(GameObject& go);
  void destroyComponentNow(Component& c);
  // Preorder walk; stops when fn returns false (and then returns false).
  bool forEach(const Transform& t, bool includeInactive, const std::function<bool(GameObject&)>& fn) const;
  void compact(std::vector<Component*>& list);
  void index(Component& c);
  void unindex(Component& c);
  Component* firstOfClass(std::type_index type, bool includeInactive) const;
  // Whether `a` comes before `b` in a walk of the scene's roots (a parent before its children).
  bool treeBefore(const Transform& a, const Transform& b) const;

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::string file_;
  std::unique_ptr<nlohmann::json> settings_;
  Random random_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // every object ever made; freed with the scene
  std::vector<Transform*> roots_;
  GameObject* prototypeRoot_ = nullptr;
  std::size_t liveObjects_ = 0;

  std::vector<Component*> toCreate_;
  std::vector<Component*> physicsList_, frameList_, lateList_, guiList_;
  // Every component not yet destroyed, by its class, in the order they were added.
  std::unordered_map<std::type_index, std::vector<Component*>> byClass_;
  bool listsDirty_ = false;
  std::vector<GameObject*> doomedObjects_;
  std::vector<Component*> doomedComponents_;

  std::vector<std::pair<std::type_index, std::unique_ptr<SceneModule>>> modules_;
  std::vector<std::pair<double, GameObject*>> timedDestroys_;
  bool started_ = false;
  bool shutDown_ = false;
  bool suppress_ = false;  // building a copy: hooks wait until it is complete
};

template <class M> M* Scene::findModule() const {
  for (const auto& [t, m] : modules_)
    if (t == typeid(M)) return static_cast<M*>(m.get());
  return nullptr;
}

template <class M> M& Scene::module() {
  if (M* m = findModule<M>()) return *m;
  auto owned = std::make_unique<M>(*this);
  M* raw = owned.get();
  addModule(typeid(M), std::move(owned));
  return *raw;
}

template <class T> T* Scene::findComponent(bool includeInactive) const {
  T* found = nullptr;
  for (Transform* r : roots_) {
    forEach(*r, includeInactive, [&](GameObject& go) {
      found = go.component<T>();
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

template <class T> T* Scene::single(bool includeInactive) const {
  return static_cast<T*>(firstOfClass(typeid(T), includeInactive));
}

template <class T> std::vector<T*> Scene::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  for (Transform* r : roots_)
    forEach(*r, includeInactive, [&](GameObject& go) {
      for (T* c : go.components<T>()) out.push_back(c);
      return true;
    });
  return out;
}

}  // namespace eng
