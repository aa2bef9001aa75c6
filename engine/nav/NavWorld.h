#pragma once
// Navigation in one scene: the mesh of the level's walkable geometry, the queries on it, and
// the crowd of its agents, which walk in every physics step.
//
// The mesh is built when the scene starts if the scene holds agents, otherwise when the
// first agent switches on; scenes without agents build nothing. Its geometry comes from the
// engine's Navigation service (the level's static colliders), unless the scene was handed
// geometry with setGeometry(); its settings from the level's "settings": {"navigation": ...}.
// A built mesh is kept in the service's cache for the next load of the same level.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/NavSettings.h"

namespace eng {

class NavAgent;
class NavCrowd;
class NavMesh;
class NavObstacle;

class NavWorld : public SceneModule {
 public:
  explicit NavWorld(Scene& scene);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  // Before the physics world steps, so its colliders and triggers see the agents' new poses.
  int order() const override { return -200; }
  void sceneStarted() override;
  void afterPhysicsStep(float dt) override;

  // Geometry or settings for this scene instead of the level's; a mesh built already is
  // built again at once.
  void setGeometry(NavGeometry geometry);
  void setSettings(const NavSettings& settings);
  const NavSettings& settings() const { return settings_; }

  // Builds the mesh unless that has been tried; true when there is one.
  bool ensureMesh();
  const NavMesh* mesh() const { return mesh_.get(); }
  const NavQuery* query() const { return query_.get(); }
  // Why there is no mesh, after a build that failed.
  const std::string& buildError() const { return buildError_; }

  // The mesh point nearest `p`: close by, else anywhere. None without a mesh. The last answer
  // is kept: a crowd chasing one target asks for the same point once per agent.
  NavPoint project(Vec3 p) const;
  // Agents placed or sent closer than this to the mesh are not worth a warning.
  float snapTolerance() const;

  Scene& scene() const { return scene_; }
  std::size_t agentCount() const { return agents_.size(); }

  // Obstacles the agents are kept out of (see NavObstacle.h).
  void addObstacle(NavObstacle& obstacle);
  void removeObstacle(NavObstacle& obstacle);

 private:
  friend class NavAgent;
  void attach(NavAgent& agent);
  void detach(NavAgent& agent);
  void build();
  void rebuild();
  void keepOutOfObstacles();

  Scene& scene_;
  std::optional<NavGeometry> geometry_;  // handed over by code
  std::optional<NavSettings> overrideSettings_;
  NavSettings settings_;
  bool running_ = false;  // the scene has started
  bool tried_ = false;
  std::string buildError_;
  std::shared_ptr<const NavMesh> mesh_;
  std::unique_ptr<NavQuery> query_;
  std::unique_ptr<NavCrowd> crowd_;
  mutable Vec3 projectedFrom_{0.0f};
  mutable NavPoint projected_;
  mutable bool hasProjected_ = false;
  std::vector<NavAgent*> agents_;  // switched on, in the order they were
  std::vector<NavObstacle*> obstacles_;
};

}  // namespace eng
