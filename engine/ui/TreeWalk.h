#pragma once
// Tree order over a scene's active objects: each root, then its children in order, depth
// first (the order widgets are drawn in). The widget walk lays the rectangles out on the
// way down, each from its parent's, so a whole tree costs one visit per object.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Root.h"
#include "engine/ui/Screen.h"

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

// What a widget's children are laid out in: reference units and pixels per unit.
struct LayoutFrame {
  Bounds area;
  float scale = 1.0f;
};

// fn(GameObject&, const Rect&, const Bounds& screenBounds, float scale) for every active
// object with a Rect, in tree order; bounds and scale are what Rect::screenBounds() and
// Rect::scale() give.
template <class Fn> void forEachWidget(const Transform& t, LayoutFrame frame, Fn& fn) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  const Rect* rect = go.component<Rect>();
  if (const Root* root = go.component<Root>()) {
    frame = LayoutFrame{Bounds{Vec2(0.0f), root->size()}, root->scale()};
  } else if (rect) {
    frame.area = layOut(frame.area, rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->size(), rect->offset());
  }
  if (rect) fn(go, *rect, Bounds{frame.area.min * frame.scale, frame.area.max * frame.scale}, frame.scale);
  for (const Transform* c : t.children()) forEachWidget(*c, frame, fn);
}

template <class Fn> void forEachWidget(const Scene& scene, Fn fn) {
  const LayoutFrame screen{Bounds{Vec2(0.0f), screenSize(scene.engine())}, 1.0f};
  for (const Transform* r : scene.rootTransforms()) forEachWidget(*r, screen, fn);
}

}  // namespace eng::ui
