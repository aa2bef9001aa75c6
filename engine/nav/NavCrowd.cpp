#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace eng {

namespace {

// Sizes the crowd's neighbour grid; larger agents still work, only less efficiently.
constexpr float kTypicalMaxRadius = 1.0f;

// An agent touching this many others is packed in a crowd, and steers by a coarser search.
constexpr int kPackedTouching = 4;
constexpr unsigned char kPackedAvoidance = 1;

// The polygons a crowd agent's corridor holds (the crowd makes them so).
constexpr int kCorridorPolys = 256;
// Walks along the surface kept within a step for agents that share them.
constexpr std::size_t kKeptEndWalks = 8;

dtCrowdAgentParams toDetour(const NavAgentParams& p) {
  dtCrowdAgentParams d{};
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = p.speed;
  d.collisionQueryRange = p.radius * 12.0f;
  d.pathOptimizationRange = p.radius * 30.0f;
  d.separationWeight = 2.0f;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (p.avoidOthers) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  d.obstacleAvoidanceType = 0;
  d.queryFilterType = 0;
  return d;
}

void clearMotion(dtCrowdAgent& ag) {
  dtVset(ag.dvel, 0, 0, 0);
  dtVset(ag.nvel, 0, 0, 0);
  dtVset(ag.vel, 0, 0, 0);
  ag.desiredSpeed = 0.0f;
}

}  // namespace

NavCrowd::NavCrowd(NavQuery& query, int capacity) : query_(query), crowd_(nullptr, dtFreeCrowd) {
  init(capacity < 1 ? 1 : capacity);
}

NavCrowd::~NavCrowd() = default;

void NavCrowd::init(int capacity) {
  crowd_.reset(dtAllocCrowd());
  crowd_->init(capacity, kTypicalMaxRadius, &query_.mesh().detour());
  capacity_ = capacity;
  // Middle quality of velocity sampling: smooth enough for a few dozen soldiers in a crowd,
  // cheap enough for a hundred.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  // Packed in a crowd an agent can hardly go anywhere; a coarse search of where to go does.
  avoid.adaptiveRings = 1;
  avoid.adaptiveDepth = 1;
  crowd_->setObstacleAvoidanceParams(kPackedAvoidance, &avoid);
  packed_.assign(static_cast<std::size_t>(capacity), 0);
}

void NavCrowd::grow() {
  // Only a full crowd grows, so every slot holds an agent; re-adding them in slot order to an
  // empty crowd gives each its old slot back. Paths are searched again.
  struct Saved {
    float pos[3];
    float vel[3];
    dtCrowdAgentParams params;
    unsigned char targetState;
    dtPolyRef targetRef;
    float targetPos[3];
  };
  std::vector<Saved> saved(static_cast<std::size_t>(capacity_));
  for (int i = 0; i < capacity_; ++i) {
    const dtCrowdAgent& ag = *crowd_->getAgent(i);
    Saved& s = saved[static_cast<std::size_t>(i)];
    dtVcopy(s.pos, ag.npos);
    dtVcopy(s.vel, ag.vel);
    s.params = ag.params;
    s.targetState = ag.targetState;
    s.targetRef = ag.targetRef;
    dtVcopy(s.targetPos, ag.targetPos);
  }
  init(capacity_ * 2);
  for (int i = 0; i < static_cast<int>(saved.size()); ++i) {
    const Saved& s = saved[static_cast<std::size_t>(i)];
    crowd_->addAgent(s.pos, &s.params);
    dtVcopy(crowd_->getEditableAgent(i)->vel, s.vel);
    if (s.targetState != DT_CROWDAGENT_TARGET_NONE && s.targetState != DT_CROWDAGENT_TARGET_FAILED && s.targetRef)
      crowd_->requestMoveTarget(i, s.targetRef, s.targetPos);
  }
}

int NavCrowd::add(const NavPoint& at, const NavAgentParams& params) {
  if (size_ >= capacity_) grow();
  const dtCrowdAgentParams p = toDetour(params);
  const int slot = crowd_->addAgent(&at.position.x, &p);
  if (slot < 0) return slot;
  ++size_;
  packed_[static_cast<std::size_t>(slot)] = 0;
  return slot;
}

void NavCrowd::remove(int slot) {
  if (slot < 0 || slot >= capacity_ || !crowd_->getAgent(slot)->active) return;
  crowd_->removeAgent(slot);
  --size_;
}

void NavCrowd::setParams(int slot, const NavAgentParams& params) {
  dtCrowdAgentParams p = toDetour(params);
  if (packed_[static_cast<std::size_t>(slot)]) p.obstacleAvoidanceType = kPackedAvoidance;
  crowd_->updateAgentParameters(slot, &p);
}

void NavCrowd::request(int slot, const NavPoint& target) {
  crowd_->requestMoveTarget(slot, target.poly, &target.position.x);
}

void NavCrowd::replan(int slot, const NavPoint& target) {
  // What the crowd does itself when a path goes stale: search again, keeping as much of the
  // current path as stays valid, so the agent does not stall meanwhile.
  dtCrowdAgent& ag = *crowd_->getEditableAgent(slot);
  ag.targetRef = target.poly;
  dtVcopy(ag.targetPos, &target.position.x);
  ag.targetPathqRef = DT_PATHQ_INVALID;
  ag.targetReplan = true;
  ag.targetState = target.poly ? DT_CROWDAGENT_TARGET_REQUESTING : DT_CROWDAGENT_TARGET_FAILED;
}

const NavCrowd::EndWalk& NavCrowd::walkEnd(NavPolyRef from, const float* start, Vec3 goal) {
  const Vec3 s{start[0], start[1], start[2]};
  // The very same numbers, bit for bit: the walk is then the very same too.
  const auto same = [](const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  for (auto it = endWalks_.rbegin(); it != endWalks_.rend(); ++it)
    if (it->from == from && same(it->start, s) && same(it->goal, goal)) return *it;
  if (endWalks_.size() >= kKeptEndWalks) endWalks_.erase(endWalks_.begin());
  EndWalk& w = endWalks_.emplace_back();
  w.from = from;
  w.start = s;
  w.goal = goal;
  const dtStatus status = query_.detour().moveAlongSurface(from, start, &goal.x, &query_.filter(), &w.end.x, w.visited,
                                                           &w.nvisited, static_cast<int>(std::size(w.visited)));
  w.done = dtStatusSucceed(status);
  return w;
}

bool NavCrowd::slide(int slot, const NavPoint& target) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(slot);
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.partial) return false;
  // What the corridor's own move of its end does, with the walk shared between agents.
  dtPathCorridor& corridor = ag.corridor;
  const int count = corridor.getPathCount();
  if (count < 1) return false;
  const EndWalk& walk = walkEnd(corridor.getLastPoly(), corridor.getTarget(), target.position);
  if (!walk.done) return false;
  path_.assign(corridor.getPath(), corridor.getPath() + count);
  path_.resize(kCorridorPolys);
  const int merged = dtMergeCorridorEndMoved(path_.data(), count, kCorridorPolys, walk.visited, walk.nvisited);
  if (merged >= kCorridorPolys) {
    // A corridor full to the brim: left to its own move, which takes that too.
    if (!corridor.moveTargetPosition(&target.position.x, &query_.detour(), &query_.filter())) return false;
  } else {
    corridor.setCorridor(&walk.end.x, path_.data(), merged);
  }
  const float* end = ag.corridor.getTarget();
  if (ag.corridor.getLastPoly() != target.poly || dtVdist2DSqr(end, &target.position.x) > 1e-6f) return false;
  ag.targetRef = target.poly;
  dtVcopy(ag.targetPos, &target.position.x);
  return true;
}

void NavCrowd::clearTarget(int slot) { crowd_->resetMoveTarget(slot); }

Vec3 NavCrowd::moveBy(int slot, Vec3 offset) {
  dtCrowdAgent& ag = *crowd_->getEditableAgent(slot);
  const Vec3 wanted = Vec3{ag.npos[0], ag.npos[1], ag.npos[2]} + offset;
  if (ag.corridor.movePosition(&wanted.x, &query_.detour(), &query_.filter())) dtVcopy(ag.npos, ag.corridor.getPos());
  return {ag.npos[0], ag.npos[1], ag.npos[2]};
}

void NavCrowd::place(int slot, const NavPoint& at) {
  // As adding the agent afresh, but in the same slot.
  dtCrowdAgent& ag = *crowd_->getEditableAgent(slot);
  ag.corridor.reset(at.poly, &at.position.x);
  ag.boundary.reset();
  ag.partial = false;
  ag.topologyOptTime = 0.0f;
  ag.targetReplanTime = 0.0f;
  ag.nneis = 0;
  ag.ncorners = 0;
  clearMotion(ag);
  dtVcopy(ag.npos, &at.position.x);
  ag.state = DT_CROWDAGENT_STATE_WALKING;
  crowd_->resetMoveTarget(slot);
}

void NavCrowd::halt(int slot) { clearMotion(*crowd_->getEditableAgent(slot)); }

void NavCrowd::update(float dt) {
  endWalks_.clear();
  crowd_->update(dt, nullptr);
  keepApart();
}

void NavCrowd::keepApart() {
  spaced_.clear();
  spacedSlots_.clear();
  for (int i = 0; i < capacity_; ++i) {
    const dtCrowdAgent& ag = *crowd_->getAgent(i);
    if (!ag.active || ag.state != DT_CROWDAGENT_STATE_WALKING) continue;
    spaced_.push_back({{ag.npos[0], ag.npos[1], ag.npos[2]}, ag.params.radius, ag.params.height});
    spacedSlots_.push_back(i);
  }
  const bool moved = spacing_.apply(spaced_);
  for (std::size_t k = 0; k < spaced_.size(); ++k) {
    const int slot = spacedSlots_[k];
    packed_[static_cast<std::size_t>(slot)] = spaced_[k].touching >= kPackedTouching;
    if (!moved) continue;
    const float* now = crowd_->getAgent(slot)->npos;
    const Vec3 offset = spaced_[k].position - Vec3{now[0], now[1], now[2]};
    if (offset.x != 0.0f || offset.z != 0.0f) moveBy(slot, {offset.x, 0.0f, offset.z});
  }
}

const dtCrowdAgent& NavCrowd::agent(int slot) const { return *crowd_->getAgent(slot); }

float NavCrowd::remainingDistance(int slot) const {
  const dtCrowdAgent& ag = *crowd_->getAgent(slot);
  if (ag.targetState == DT_CROWDAGENT_TARGET_NONE || ag.targetState == DT_CROWDAGENT_TARGET_FAILED) return 0.0f;
  if (ag.ncorners == 0) return dtVdist(ag.npos, ag.corridor.getTarget());
  if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) {
    float sum = dtVdist(ag.npos, ag.cornerVerts);
    for (int i = 1; i < ag.ncorners; ++i) sum += dtVdist(&ag.cornerVerts[3 * (i - 1)], &ag.cornerVerts[3 * i]);
    return sum;
  }
  // The path bends more often than the crowd looks ahead: walk all of it.
  constexpr int kMax = 256;
  float points[kMax * 3];
  int count = 0;
  query_.detour().findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(),
                                   points, nullptr, nullptr, &count, kMax);
  float sum = 0.0f;
  for (int i = 1; i < count; ++i) sum += dtVdist(&points[3 * (i - 1)], &points[3 * i]);
  return sum;
}

}  // namespace eng
