/*
 * Holds a scene's game objects and takes their components through loading, switching on, creation,
 * per-tick hooks and destruction. Creating, copying and starting all lead to activateSubtree,
 * which works out activity down the tree and has updateRunning switch components on or off and
 * queue them for runCreation. The pass functions then call the listed components that are both
 * running and created. Destruction has two stages: destroy queues, and flushDestroyed does the
 * work and tidies the tick lists. Activation calls no component hooks before started_ is set or
 * while suppress_ holds, so a tree can be completed before its components run.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/ObjectPath.h"

namespace eng {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine),
      name_(std::move(name)),
      buildIndex_(buildIndex),
      settings_(std::make_unique<nlohmann::json>(nlohmann::json::object())),
      random_(engine.nextSceneSeed()) {
  // The prototype holder is outside the roots and inactive, so prototypes never run.
  objects_.push_back(std::make_unique<GameObject>(*this, "<prototypes>"));
  // Built directly rather than through create(), so the holder is neither attached as a root nor
  // counted in liveObjects_.
  prototypeRoot_ = objects_.back().get();
  prototypeRoot_->activeSelf_ = false;
  prototypeRoot_->activeInHierarchy_ = false;
  scheduler_.setNow(engine.clock().time);
}

Scene::~Scene() {
  shutdown();
  // Objects are released before modules, so component destructors run while the modules still
  // exist.
  objects_.clear();
  modules_.clear();
}

Log& Scene::log() const { return engine_.log(); }
const Clock& Scene::clock() const { return engine_.clock(); }
const nlohmann::json& Scene::settings() const { return *settings_; }
void Scene::setSettings(const nlohmann::json& s) { *settings_ = s; }

void Scene::addModule(std::type_index type, std::unique_ptr<SceneModule> module) {
  const int order = module->order();
  // Keeps modules_ sorted by order(), with equal orders in the sequence they were added. With
  // orders 0, 10, 10 present, a new 5 goes before the first 10 and a new 10 goes last.
  auto it = std::find_if(modules_.begin(), modules_.end(), [&](const auto& m) { return m.second->order() > order; });
  modules_.insert(it, {type, std::move(module)});
}

GameObject& Scene::create(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& go = *objects_.back();
  go.transform().attach(parent, -1);
  ++liveObjects_;
  // In a started scene an active new object is marked loaded_ here while still empty, so
  // components added afterwards get onBeforeCreate from componentAdded instead.
  activateSubtree(go);
  return go;
}

// Copies one node and recurses, recording old-to-new addresses in map for the later remap. It
// relies on the caller having set suppress_; otherwise create() and the added components could run
// hooks on a half-built copy.
GameObject& Scene::cloneNode(const GameObject& src, Transform* parent, RefMap& map, std::vector<Component*>& copies) {
  GameObject& go = create(src.name, parent);
  go.tag = src.tag;
  go.layer = src.layer;
  // Set after create() has already computed activity, so the flag only takes effect at the
  // activateSubtree call that ends copyTree.
  go.activeSelf_ = src.activeSelf_;
  const Transform& st = src.transform();
  go.transform().copyLocalPose(st);
  map[&src] = &go;
  map[&st] = &go.transform();
  for (std::size_t i = 0; i < src.components_.size(); ++i) {
    const Component& c = *src.components_[i];
    if (c.destroyed_) continue;
    Component& copy = go.adopt(c.type().clone(c), c.type());
    map[&c] = &copy;
    copies.push_back(&copy);
  }
  const std::vector<Transform*> children = st.children();  // the copy may land inside the source
  for (Transform* ch : children) cloneNode(ch->gameObject(), &go.transform(), map, copies);
  return go;
}

GameObject& Scene::copyTree(const GameObject& source, Transform* parent, const Vec3* position, const Quat* rotation) {
  RefMap map;
  std::vector<Component*> copies;
  // The previous value is restored instead of plain false, so a copy made while hooks are already
  // suppressed stays silent afterwards too.
  const bool was = suppress_;
  suppress_ = true;
  GameObject& root = cloneNode(source, parent, map, copies);
  // The pose is set before anything of the copy runs, so it starts where it is put.
  if (position) root.transform().setPosition(*position);
  if (rotation) root.transform().setRotation(*rotation);
  // Handles are rewritten only once the whole tree is cloned, because a component may refer to a
  // node copied after it. A component handle with no entry in the map, such as one pointing
  // outside the source tree, keeps its value.
  for (Component* c : copies) c->type().remap(*c, map);
  suppress_ = was;
  activateSubtree(root);
  return root;
}

GameObject& Scene::instantiate(const GameObject& source, Transform* parent) {
  return copyTree(source, parent, nullptr, nullptr);
}

GameObject& Scene::instantiate(const GameObject& source, Vec3 position, Quat rotation, Transform* parent) {
  return copyTree(source, parent, &position, &rotation);
}

// The key is the component's dynamic type, so a lookup by a base class does not find components of
// derived classes.
void Scene::index(Component& c) { byClass_[typeid(c)].push_back(&c); }

void Scene::unindex(Component& c) {
  auto it = byClass_.find(typeid(c));
  if (it == byClass_.end()) return;
  std::vector<Component*>& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
}

// Returns the match that comes first in hierarchy order, not the one added first, since the index
// list is in order of addition. Null when nothing qualifies.
Component* Scene::firstOfClass(std::type_index type, bool includeInactive) const {
  const auto it = byClass_.find(type);
  if (it == byClass_.end()) return nullptr;
  Component* first = nullptr;
  for (Component* c : it->second) {
    const GameObject& go = *c->owner_;
    if (c->destroyed_ || (!includeInactive && !go.activeInHierarchy_)) continue;  // torn down with the scene
    const Transform* top = &go.transform();
    while (top->parent()) top = top->parent();
    if (&top->gameObject() == prototypeRoot_) continue;  // a template's, not the scene's
    if (!first || treeBefore(go.transform(), first->owner_->transform())) first = c;
  }
  return first;
}

// Compares addresses without dereferencing the argument, so a stale pointer may be passed. The
// dynamic_cast yields the start of the complete object, which can differ from the Component
// address when a class has several bases.
bool Scene::owns(const void* address) const {
  for (const auto& go : objects_) {
    if (go.get() == address || &go->transform() == address) return true;
    for (const auto& c : go->components_)
      if (c.get() == address || dynamic_cast<const void*>(c.get()) == address) return true;
  }
  return false;
}

// Orders two nodes as a depth-first walk would meet them, parent before child. For /A/B and /A/C/D
// the chains part at index 1, so A's children decide: if B is listed before C, the result is true.
// A node is not before itself, as equal chains give false.
bool Scene::treeBefore(const Transform& a, const Transform& b) const {
  const auto chain = [](const Transform& t) {
    std::vector<const Transform*> up;
    for (const Transform* p = &t; p; p = p->parent()) up.push_back(p);
    std::reverse(up.begin(), up.end());
    return up;
  };
  const std::vector<const Transform*> ca = chain(a), cb = chain(b);
  const std::size_t n = std::min(ca.size(), cb.size());
  std::size_t i = 0;
  while (i < n && ca[i] == cb[i]) ++i;
  if (i == n) return ca.size() < cb.size();  // one holds the other: the holder comes first
  const std::vector<Transform*>& siblings = i == 0 ? roots_ : ca[i - 1]->children();
  for (const Transform* s : siblings) {
    if (s == ca[i]) return true;
    if (s == cb[i]) return false;
  }
  return false;
}

void Scene::listComponent(Component& c) {
  if (c.hooks_ & kHookPhysicsStep) physicsList_.push_back(&c);
  if (c.hooks_ & kHookFrame) frameList_.push_back(&c);
  if (c.hooks_ & kHookLateFrame) lateList_.push_back(&c);
  if (c.hooks_ & kHookGui) guiList_.push_back(&c);
}

void Scene::componentAdded(Component& c) {
  index(c);
  listComponent(c);
  if (!started_ || suppress_) return;
  // An owner already loaded will not get its load step again from activateSubtree, so a late
  // component receives onBeforeCreate here. On an owner not yet loaded, it waits for the first
  // activation.
  if (c.owner_->loaded_) c.onBeforeCreate();
  updateRunning(c);
}

// Brings switchedOn_ in line with the combined conditions and calls a hook only on a change, so
// repeated calls are harmless.
void Scene::updateRunning(Component& c) {
  const bool run = started_ && !suppress_ && !shutDown_ && !c.destroyed_ && c.enabled_ && c.owner_->activeInHierarchy_;
  if (run == c.switchedOn_) return;
  // Stored before the hook runs, so a nested call from inside the hook sees the new state and does
  // not fire the same hook twice.
  c.switchedOn_ = run;
  if (run) {
    if (!c.created_ && !c.createQueued_) {
      c.createQueued_ = true;
      toCreate_.push_back(&c);
    }
    c.onSwitchedOn();
  } else {
    c.onSwitchedOff();
  }
}

void Scene::activateSubtree(GameObject& go) {
  const Transform* p = go.transform().parent();
  // A node without a parent counts as having an active one, except the prototype holder, which
  // must stay inactive to keep the templates below it from running.
  const bool parentActive = p ? p->gameObject().activeInHierarchy_ : &go != prototypeRoot_;
  go.activeInHierarchy_ = !go.destroyed_ && go.activeSelf_ && parentActive;
  if (started_ && !suppress_) {
    if (go.activeInHierarchy_ && !go.loaded_) {
      go.loaded_ = true;
      // Every component gets onBeforeCreate before the next loop switches any on. Both loops use
      // an index and re-read the size because a hook may add components to this object.
      for (std::size_t i = 0; i < go.components_.size(); ++i)
        if (!go.components_[i]->destroyed_) go.components_[i]->onBeforeCreate();
    }
    for (std::size_t i = 0; i < go.components_.size(); ++i) updateRunning(*go.components_[i]);
  }
  // Iterates over a copy because hooks further down may attach or detach children of this node.
  const std::vector<Transform*> children = go.transform().children();
  for (Transform* ch : children) activateSubtree(ch->gameObject());
}

void Scene::start() {
  if (started_) return;
  started_ = true;
  const std::vector<Transform*> roots = roots_;
  for (Transform* r : roots) activateSubtree(r->gameObject());
  for (auto& [t, m] : modules_) m->sceneStarted();
}

void Scene::runCreation() {
  // The size is read again each round, so components queued by an onCreate are created in this
  // same pass.
  for (std::size_t i = 0; i < toCreate_.size(); ++i) {
    Component* c = toCreate_[i];
    c->createQueued_ = false;
    // A component switched off while waiting is passed over; its queue flag is already cleared, so
    // updateRunning queues it again when it is next switched on.
    if (c->destroyed_ || c->created_ || !c->switchedOn_) continue;
    c->created_ = true;
    c->onCreate();
  }
  toCreate_.clear();
}

namespace {
template <class Fn> void each(std::vector<Component*>& list, Fn fn) {
  // The count is fixed at the start, so components listed during the pass wait for the next one.
  // Access is by index because such additions may reallocate the list.
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c->running() && c->created()) fn(*c);
  }
}
}  // namespace

void Scene::inputPass() {
  for (auto& [t, m] : modules_) m->inputPass();
}

void Scene::physicsStep(float dt) {
  each(physicsList_, [dt](Component& c) { c.onPhysicsStep(dt); });
  for (auto& [t, m] : modules_) m->afterPhysicsStep(dt);
}

void Scene::framePass(float dt) {
  each(frameList_, [dt](Component& c) { c.onFrame(dt); });
  scheduler_.runNextFrame();
  if (!timedDestroys_.empty()) {
    const double now = clock().time;
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
      if (it->first <= now) {
        // This only queues the object for flushDestroyed, so no component hook runs while
        // timedDestroys_ is being iterated.
        destroy(it->second);
        it = timedDestroys_.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& [t, m] : modules_) m->afterFrame(dt);
}

void Scene::latePass(float dt) {
  each(lateList_, [dt](Component& c) { c.onLateFrame(dt); });
  for (auto& [t, m] : modules_) m->afterLateFrame(dt);
}

void Scene::guiPass() {
  each(guiList_, [](Component& c) { c.onGui(); });
}

void Scene::destroy(GameObject* go) {
  if (!alive(go) || go == prototypeRoot_) return;
  doomedObjects_.push_back(go);
}

void Scene::destroy(Component* c) {
  if (!alive(c)) return;
  doomedComponents_.push_back(c);
}

void Scene::destroy(GameObject* go, float delaySeconds) {
  if (!alive(go)) return;
  if (delaySeconds <= 0.0f) return destroy(go);
  // Stores an absolute game time: a delay of 2.5 asked for at time 10 falls due in the first
  // framePass where the clock reads 12.5 or more.
  timedDestroys_.emplace_back(clock().time + delaySeconds, go);
}

void Scene::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  if (c.switchedOn_) {
    c.switchedOn_ = false;
    c.onSwitchedOff();
  }
  c.onDestroy();
  c.markDestroyed();
  unindex(c);
  scheduler_.forget(c);
  // The tick lists are left alone here, since a pass may be walking them; flushDestroyed compacts
  // them later.
  listsDirty_ = true;
}

void Scene::destroyNow(GameObject& go) {
  // The nodes are gathered first so that modules hear of the whole subtree while its components
  // are still intact. The objects themselves stay in objects_, marked as destroyed.
  std::vector<GameObject*> nodes;
  forEach(go.transform(), true, [&](GameObject& n) {
    nodes.push_back(&n);
    return true;
  });
  for (GameObject* n : nodes)
    for (auto& [t, m] : modules_) m->objectDestroyed(*n);
  for (GameObject* n : nodes) {
    for (std::size_t i = 0; i < n->components_.size(); ++i) destroyComponentNow(*n->components_[i]);
    n->destroyed_ = true;
    n->activeInHierarchy_ = false;
    --liveObjects_;
  }
  go.transform().detach();
}

// Also drops components whose owner now belongs to another scene, which is how moveTo clears them
// from this scene's lists.
void Scene::compact(std::vector<Component*>& list) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [this](Component* c) { return c->destroyed_ || &c->owner_->scene() != this; }),
             list.end());
}

void Scene::flushDestroyed() {
  // Hooks run during teardown may doom more, so this repeats until both queues are empty. Each
  // batch is moved out first, so new requests do not alter the vector being iterated.
  while (!doomedComponents_.empty() || !doomedObjects_.empty()) {
    const std::vector<Component*> comps = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (Component* c : comps) destroyComponentNow(*c);
    const std::vector<GameObject*> objs = std::move(doomedObjects_);
    doomedObjects_.clear();
    for (GameObject* go : objs)
      if (!go->destroyed_) destroyNow(*go);
  }
  if (listsDirty_) {
    compact(physicsList_);
    compact(frameList_);
    compact(lateList_);
    compact(guiList_);
    listsDirty_ = false;
  }
}

void Scene::shutdown() {
  if (shutDown_) return;
  // Set before any hook runs, so updateRunning can no longer switch a component on during
  // teardown.
  shutDown_ = true;
  for (auto& go : objects_)
    for (auto& c : go->components_)
      if (c->switchedOn_) {
        c->switchedOn_ = false;
        c->onSwitchedOff();
      }
  // A second sweep, so each onDestroy runs after the first sweep has switched components off
  // across the scene.
  for (auto& go : objects_)
    for (auto& c : go->components_)
      if (!c->destroyed_) {
        c->onDestroy();
        c->markDestroyed();
      }
  for (auto& [t, m] : modules_) m->sceneEnding();
  scheduler_.clear();
}

// Accepts only a root object of this scene and does nothing otherwise. Components are switched off
// and lose their scheduled routines, but created_ and loaded_ are kept, so those already created
// do not get onCreate again.
void Scene::moveTo(GameObject& go, Scene& other) {
  if (go.transform().parent() || &go.scene() != this || &other == this) return;
  std::vector<GameObject*> nodes;
  forEach(go.transform(), true, [&](GameObject& n) {
    nodes.push_back(&n);
    return true;
  });
  for (GameObject* n : nodes)
    for (auto& c : n->components_) {
      if (c->switchedOn_) {
        c->switchedOn_ = false;
        c->onSwitchedOff();
      }
      scheduler_.forget(*c);
      if (!c->destroyed_) unindex(*c);
    }
  go.transform().detach();
  for (GameObject* n : nodes) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [n](const auto& p) { return p.get() == n; });
    other.objects_.push_back(std::move(*it));
    objects_.erase(it);
    n->scene_ = &other;
    --liveObjects_;
    ++other.liveObjects_;
  }
  go.transform().attach(nullptr, -1);
  listsDirty_ = true;
  for (GameObject* n : nodes)
    for (auto& c : n->components_)
      if (!c->destroyed_) {
        other.index(*c);
        other.listComponent(*c);
      }
  // If the other scene has not started, its own start() activates the moved tree later.
  if (other.started_) other.activateSubtree(go);
}

// Visits parents before children; false means fn asked to stop. A skipped inactive subtree returns
// true, so the walk goes on with its siblings.
bool Scene::forEach(const Transform& t, bool includeInactive, const std::function<bool(GameObject&)>& fn) const {
  GameObject& go = t.gameObject();
  if (!includeInactive && !go.activeInHierarchy_) return true;
  if (!fn(go)) return false;
  for (Transform* c : t.children())
    if (!forEach(*c, includeInactive, fn)) return false;
  return true;
}

GameObject* Scene::findByPath(std::string_view path) const {
  if (path.empty() || path[0] != '/') return nullptr;
  Transform* t = lookupPath(roots_, nullptr, path).found;
  return t ? &t->gameObject() : nullptr;
}

// Resolves paths as findByPath does, but returns the whole lookup result, so a caller can report
// why a path failed.
PathLookup Scene::lookup(std::string_view path) const {
  if (path.empty() || path[0] != '/') return PathLookup{nullptr, "not a path from the scene's roots (\"/...\")"};
  return lookupPath(roots_, nullptr, path);
}

// Returns the first match in depth-first order among active objects, or null. The callback returns
// false on a hit, which ends the walk and then the loop over roots.
GameObject* Scene::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  for (Transform* r : roots_)
    if (!forEach(*r, false, [&](GameObject& go) {
          if (go.tag == tag) found = &go;
          return found == nullptr;
        }))
      break;
  return found;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (Transform* r : roots_)
    forEach(*r, false, [&](GameObject& go) {
      if (go.tag == tag) out.push_back(&go);
      return true;
    });
  return out;
}

GameObject* Scene::find(std::string_view name) const {
  GameObject* found = nullptr;
  for (Transform* r : roots_)
    if (!forEach(*r, false, [&](GameObject& go) {
          if (go.name == name) found = &go;
          return found == nullptr;
        }))
      break;
  return found;
}

}  // namespace eng
