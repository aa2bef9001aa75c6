#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/nav/Hash.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/Navigation.h"

namespace eng {

namespace {
// Where an agent or a destination looks for the mesh first: its own spot, a little around
// and a floor or two below or above.
constexpr Vec3 kNearBox{2.0f, 4.0f, 2.0f};
}  // namespace

// A world made for a scene already running has missed sceneStarted().
NavWorld::NavWorld(Scene& scene) : scene_(scene), running_(scene.started()) {}

NavWorld::~NavWorld() {
  // The scene switches its agents off before its modules go; this is only a safety net.
  for (NavAgent* a : agents_) {
    a->s_.world = nullptr;
    a->s_.slot = -1;
  }
}

void NavWorld::sceneStarted() {
  running_ = true;
  if (!agents_.empty() || !scene_.findComponents<NavAgent>(true).empty()) ensureMesh();
}

void NavWorld::afterPhysicsStep(float dt) {
  if (!crowd_) return;
  for (NavAgent* a : agents_)
    if (a->onMesh()) a->beforeStep(dt);
  crowd_->update(dt);
  for (NavAgent* a : agents_)
    if (a->onMesh()) a->afterStep(dt);
  if (!obstacles_.empty()) keepOutOfObstacles();
}

void NavWorld::addObstacle(NavObstacle& obstacle) {
  if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end()) obstacles_.push_back(&obstacle);
}

void NavWorld::removeObstacle(NavObstacle& obstacle) {
  obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), &obstacle), obstacles_.end());
}

void NavWorld::keepOutOfObstacles() {
  for (NavAgent* a : agents_) {
    if (!a->onMesh()) continue;
    for (const NavObstacle* o : obstacles_) {
      if (&o->gameObject() == &a->gameObject()) continue;
      Vec3 away = a->transform().position() - o->transform().position();
      away.y = 0.0f;
      const float clear = o->radius + a->radius;
      const float d = glm::length(away);
      if (d >= clear) continue;
      // Dead on top of it: out along the agent's back, the way it came.
      const Vec3 dir = d > 1e-4f ? away / d : -a->transform().forward();
      a->move(dir * (clear - d));
    }
  }
}

void NavWorld::setGeometry(NavGeometry geometry) {
  geometry_ = std::move(geometry);
  if (tried_) rebuild();
}

void NavWorld::setSettings(const NavSettings& settings) {
  overrideSettings_ = settings;
  settings_ = settings;
  if (tried_) rebuild();
}

bool NavWorld::ensureMesh() {
  if (!tried_) build();
  return mesh_ != nullptr;
}

NavPoint NavWorld::project(Vec3 p) const {
  if (!query_) return {};
  if (hasProjected_ && p == projectedFrom_) return projected_;
  NavPoint near = query_->nearest(p, kNearBox);
  projected_ = near ? near : query_->nearestAnywhere(p);
  projectedFrom_ = p;
  hasProjected_ = true;
  return projected_;
}

float NavWorld::snapTolerance() const {
  const NavBuildSettings& b = mesh_ ? mesh_->settings() : settings_.build;
  return std::max({0.3f, 2.0f * b.cellSize, b.agentClimb});
}

void NavWorld::attach(NavAgent& agent) {
  agents_.push_back(&agent);
  // While the scene is starting, its objects are still being switched on one by one; the
  // mesh waits for sceneStarted(), when all of the level's geometry is in place.
  if (crowd_) agent.join();
  else if (running_) ensureMesh();  // joins every attached agent
}

void NavWorld::detach(NavAgent& agent) {
  agent.leave();
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

void NavWorld::build() {
  tried_ = true;
  buildError_.clear();
  Log& log = scene_.log();
  if (overrideSettings_) {
    settings_ = *overrideSettings_;
  } else {
    const nlohmann::json& all = scene_.settings();
    const auto it = all.find("navigation");
    settings_ = readNavSettings(it != all.end() ? *it : nlohmann::json(), log);
  }
  Navigation* service = scene_.engine().service<Navigation>();
  NavGeometry gathered;
  if (!geometry_ && service) gathered = service->gather(scene_);
  const NavGeometry& geometry = geometry_ ? *geometry_ : gathered;

  Fnv1a h;
  h.add(geometry.hash());
  h.add(settings_.build.hash());
  const NavMeshKey key{scene_.file(), h.value()};
  std::shared_ptr<const NavMesh> mesh = service && !geometry.empty() ? service->cache().find(key) : nullptr;
  if (!mesh) {
    NavBuildResult r = buildNavMesh(geometry, settings_.build);
    for (const std::string& w : r.warnings) log.warn(w);
    if (!r) {
      buildError_ = r.error;
      log.warn(r.error + "; the agents of scene \"" + scene_.name() + "\" stay where they are");
      return;
    }
    mesh = std::move(r.mesh);
    if (service) service->cache().store(key, mesh);
  }
  mesh_ = std::move(mesh);
  query_ = std::make_unique<NavQuery>(*mesh_);
  crowd_ = std::make_unique<NavCrowd>(*query_, settings_.maxAgents);
  for (NavAgent* a : agents_) a->join();
}

void NavWorld::rebuild() {
  for (NavAgent* a : agents_) a->leave();
  crowd_.reset();
  query_.reset();
  hasProjected_ = false;
  mesh_.reset();
  build();
}

}  // namespace eng
