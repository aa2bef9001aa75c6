#pragma once
// Tree order over a scene's active objects: each root, then its children in order, depth
// first. The widget walk lays the rectangles out on the way down, each from its parent's, so a
// whole tree costs one visit per object. Widgets are drawn in tree order, except that the
// subtree of a running Overlay is set aside and drawn after the rest, overlays by rising
// order (see Overlay.h); forEachWidgetInDrawOrder visits them so.
#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Bounds.h"
#include "engine/ui/Overlay.h"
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

// The frame `go` lays its children out in, given its parent's.
inline LayoutFrame frameOf(const GameObject& go, const Rect* rect, LayoutFrame frame) {
  if (const Root* root = go.component<Root>()) return LayoutFrame{Bounds{Vec2(0.0f), root->size()}, root->scale()};
  if (rect)
    frame.area = layOut(frame.area, rect->anchorMin(), rect->anchorMax(), rect->pivot(), rect->size(), rect->offset());
  return frame;
}

// fn(GameObject&, const Rect&, const Bounds& screenBounds, float scale) for every active
// object with a Rect, in tree order; bounds and scale are what Rect::screenBounds() and
// Rect::scale() give.
template <class Fn> void forEachWidget(const Transform& t, LayoutFrame frame, Fn& fn) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  const Rect* rect = go.component<Rect>();
  frame = frameOf(go, rect, frame);
  if (rect) fn(go, *rect, Bounds{frame.area.min * frame.scale, frame.area.max * frame.scale}, frame.scale);
  for (const Transform* c : t.children()) forEachWidget(*c, frame, fn);
}

template <class Fn> void forEachWidget(const Scene& scene, Fn fn) {
  const LayoutFrame screen{Bounds{Vec2(0.0f), screenSize(scene.engine())}, 1.0f};
  for (const Transform* r : scene.rootTransforms()) forEachWidget(*r, screen, fn);
}

// An overlay's subtree, waiting for its turn.
struct DeferredOverlay {
  const Transform* top;
  const Overlay* overlay;
  LayoutFrame frame;  // its parent's
};

// Like forEachWidget, but an object with a running Overlay (other than `skip`) and all under
// it go to `deferred` instead of being visited.
template <class Fn> void forEachWidgetOutsideOverlays(const Transform& t, LayoutFrame frame, Fn& fn,
                                                      const Transform* skip, std::vector<DeferredOverlay>& deferred) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy()) return;
  if (&t != skip)
    if (const Overlay* o = go.component<Overlay>(); o && o->running()) {
      deferred.push_back(DeferredOverlay{&t, o, frame});
      return;
    }
  const Rect* rect = go.component<Rect>();
  frame = frameOf(go, rect, frame);
  if (rect) fn(go, *rect, Bounds{frame.area.min * frame.scale, frame.area.max * frame.scale}, frame.scale);
  for (const Transform* c : t.children()) forEachWidgetOutsideOverlays(*c, frame, fn, skip, deferred);
}

// Every widget in drawing order. `enter(const Overlay&)` is called as each overlay's turn
// comes, before its widgets.
template <class Fn, class Enter> void forEachWidgetInDrawOrder(const Scene& scene, Fn fn, Enter enter) {
  const LayoutFrame screen{Bounds{Vec2(0.0f), screenSize(scene.engine())}, 1.0f};
  std::vector<DeferredOverlay> waiting;
  for (const Transform* r : scene.rootTransforms()) forEachWidgetOutsideOverlays(*r, screen, fn, nullptr, waiting);
  // Lowest order first; among equals, the one met first in tree order.
  std::size_t next = 0;
  while (next < waiting.size()) {
    std::stable_sort(
        waiting.begin() + static_cast<std::ptrdiff_t>(next), waiting.end(),
        [](const DeferredOverlay& a, const DeferredOverlay& b) { return a.overlay->order < b.overlay->order; });
    const DeferredOverlay d = waiting[next++];
    enter(*d.overlay);
    // Overlays nested in this one join the queue with their own orders.
    forEachWidgetOutsideOverlays(*d.top, d.frame, fn, d.top, waiting);
  }
}

}  // namespace eng::ui
