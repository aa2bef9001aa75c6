#pragma once
// Navigation for the whole engine: the mesh cache all scenes share and the sources of a
// level's walkable geometry.
//
//   eng::Navigation& nav = eng::installNavigation(engine);  // NavAgent, this service, and a
//                                                           // NavWorld in every new scene
//   nav.addGeometrySource([](const eng::Scene& s, eng::NavGeometry& out) { ... });
#include <functional>
#include <vector>

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshCache.h"

namespace eng {

class Engine;
class Scene;

class Navigation {
 public:
  using GeometrySource = std::function<void(const Scene&, NavGeometry&)>;

  void addGeometrySource(GeometrySource source) { sources_.push_back(std::move(source)); }
  // The walkable geometry of `scene`: every source's triangles, in the order they were added.
  NavGeometry gather(const Scene& scene) const;

  NavMeshCache& cache() { return cache_; }

 private:
  std::vector<GeometrySource> sources_;
  NavMeshCache cache_;
};

// Registers the NavAgent component, the Navigation service (owned by the engine from then on)
// and the per-scene NavWorld. Calling it again returns the service already installed.
Navigation& installNavigation(Engine& engine);

}  // namespace eng
