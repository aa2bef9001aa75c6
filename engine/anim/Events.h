#pragma once
// Clip events: operation names resolved once to the components of the animated object that
// have them, then called by index while clips play.
#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/anim/Clip.h"

namespace eng {
class LoadContext;
struct OpInfo;
}  // namespace eng

namespace eng::anim {

class EventTargets {
 public:
  // Resolves each name to every component of `go` whose type has an operation of that name,
  // in component order. A name nothing answers is reported once and then ignored.
  void bind(GameObject& go, const std::vector<std::string>& names, const std::string& who);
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

// The object holding the first component of type C, anywhere in the scene or among its
// template prototypes, for which `pred` holds; null when none does.
template <class C, class Pred> GameObject* findOwner(Scene& scene, Pred&& pred) {
  auto search = [&](const GameObject& top) -> GameObject* {
    for (C* c : top.componentsInChildren<C>(true))
      if (pred(*c)) return &c->gameObject();
    return nullptr;
  };
  for (Transform* root : scene.rootTransforms())
    if (GameObject* go = search(root->gameObject())) return go;
  return search(scene.prototypes().gameObject());
}

}  // namespace eng::anim
