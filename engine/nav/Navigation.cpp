#include "engine/nav/Navigation.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/StaticColliderGeometry.h"

namespace eng {

NavGeometry Navigation::gather(const Scene& scene) const {
  NavGeometry g;
  for (const GeometrySource& source : sources_) source(scene, g);
  return g;
}

Navigation& installNavigation(Engine& engine) {
  if (Navigation* existing = engine.service<Navigation>()) return *existing;
  engine.types().add<NavAgent>("NavAgent");
  engine.types().add<NavObstacle>("NavObstacle");
  // The module factory keeps the service alive as long as the engine; scenes, which use it,
  // go first.
  auto service = std::make_shared<Navigation>();
  engine.setService<Navigation>(service.get());
  // A level's walkable geometry is its static colliders.
  service->addGeometrySource(appendStaticColliders);
  engine.addSceneModule([service](Scene& scene) { scene.module<NavWorld>(); });
  return *service;
}

}  // namespace eng
