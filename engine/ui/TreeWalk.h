#pragma once
// Tree order over a scene's active objects: each root, then its children in order, depth
// first (the order widgets are drawn in).
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eng::ui {

template <class Fn> void forEachActive(const Transform& t, Fn& fn) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  fn(go);
  for (const Transform* c : t.children()) forEachActive(*c, fn);
}

template <class Fn> void forEachActive(const Scene& scene, Fn fn) {
  for (const Transform* r : scene.rootTransforms()) forEachActive(*r, fn);
}

}  // namespace eng::ui
