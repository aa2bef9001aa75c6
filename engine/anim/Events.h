#pragma once
// Clip events: operation names resolved once to the components of the animated object that
// have them, then called by index while clips play.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Reflection.h"
#include "engine/Scene.h"
#include "engine/anim/Clip.h"

namespace eng {
struct OpInfo;
}  // namespace eng

namespace eng::anim {

class EventTargets {
 public:
  // Resolves each name to every component of `go` whose type has an operation of that name,
  // in component order. A name nothing answers is reported once (`who` naming the owner, asked
  // only then) and then ignored.
  void bind(GameObject& go, const std::vector<std::string>& names, const std::function<std::string()>& who);
  // Calls the operations bound to name `index`.
  void fire(int index) const;

 private:
  struct Target {
    Component* component;
    const OpInfo* op;
  };
  std::vector<Target> targets_;
  std::vector<std::pair<std::size_t, std::size_t>> ranges_;  // per name: first target, count
};

// Refuses the level, at the place each event name was written, when the object that `owner`
// finds once the scene is built has no component with an operation of that name.
void checkEventsOnLoad(LoadContext& ctx, const std::vector<std::string>& names, const std::vector<Origin>& origins,
                       std::function<GameObject*()> owner);

// The objects holding components of type C, anywhere in the scene or among its template
// prototypes, by the address of each data slot `slotsOf(component, add)` names. One index
// serves every event check of a load: it is built on the first look-up, once the scene is
// complete, so a level of many characters is scanned once rather than once per event name.
template <class C> class OwnerIndex {
 public:
  using Slots = std::function<void(const C&, const std::function<void(const void*)>&)>;
  explicit OwnerIndex(Slots slotsOf) : slotsOf_(std::move(slotsOf)) {}

  // The first owner, in scene order, of the component holding `slot`; null when none does.
  GameObject* find(Scene& scene, const void* slot) {
    if (!built_) build(scene);
    auto it = owners_.find(slot);
    return it == owners_.end() ? nullptr : it->second;
  }

  // The index of this load for components of type C, made on first use under `key`.
  static std::shared_ptr<OwnerIndex> of(LoadContext& ctx, const std::string& key, Slots slotsOf) {
    std::shared_ptr<void>& stored = ctx.cache("owners:" + key);
    if (!stored) stored = std::make_shared<OwnerIndex>(std::move(slotsOf));
    return std::static_pointer_cast<OwnerIndex>(stored);
  }

 private:
  void build(Scene& scene) {
    built_ = true;
    auto index = [&](const GameObject& top) {
      for (C* c : top.componentsInChildren<C>(true)) {
        GameObject* go = &c->gameObject();
        slotsOf_(*c, [&](const void* slot) { owners_.emplace(slot, go); });
      }
    };
    for (Transform* root : scene.rootTransforms()) index(root->gameObject());
    index(scene.prototypes().gameObject());
  }

  Slots slotsOf_;
  bool built_ = false;
  std::unordered_map<const void*, GameObject*> owners_;
};

}  // namespace eng::anim
