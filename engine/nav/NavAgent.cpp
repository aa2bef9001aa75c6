/*
 * Ties an object's transform to one slot of the scene's crowd. Switching on attaches the agent to
 * the navigation world, and join() takes a slot once there is a crowd and a mesh point near the
 * object. Requests such as setDestination mostly just record what is wanted in s_. Around each
 * crowd update, beforeStep hands over outside moves, a changed goal and the speed limit, and
 * afterStep copies the result back to the transform. A slot of -1 means the agent is not on the
 * crowd, and the crowd must not be asked about it then.
 */
#include "engine/nav/NavAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavWorld.h"

namespace eng {

namespace {

// A destination that keeps moving gets a fresh search at most this often; in between, the end
// of its path is slid along with it.
constexpr float kResearchInterval = 1.0f;

// The crowd eases an agent onto its goal; this close counts as there.
constexpr float kArrivalTolerance = 0.1f;

std::string where(Vec3 p) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return buf;
}

Vec3 vec(const float* v) { return {v[0], v[1], v[2]}; }

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool searching(const dtCrowdAgent& ag) {
  // A failed or absent target does not count as searching, so waiting on this cannot hang on a
  // search that has already given up.
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavAgent::reflect(TypeBuilder<NavAgent>& t) {
  t.field("speed", &NavAgent::speed)
      .field("acceleration", &NavAgent::acceleration)
      .field("angularSpeed", &NavAgent::angularSpeed)
      .field("stoppingDistance", &NavAgent::stoppingDistance)
      .field("radius", &NavAgent::radius)
      .field("height", &NavAgent::height)
      .field("avoidOthers", &NavAgent::avoidOthers)
      .field("faceMotion", &NavAgent::faceMotion)
      .op("stop", &NavAgent::stop)
      .op("resume", &NavAgent::resume)
      .op("clearDestination", &NavAgent::clearDestination);
}

NavCrowd* NavAgent::crowd() const { return s_.world ? s_.world->crowd_.get() : nullptr; }

// ---- switching on and off ----

void NavAgent::onSwitchedOn() {
  s_.world = &scene().module<NavWorld>();
  s_.world->attach(*this);
}

void NavAgent::onSwitchedOff() {
  // Detaching comes before the pointer is cleared, because crowd() finds the crowd through it. The
  // stopped flag is not reset here, so an agent stopped before stays stopped when switched on
  // again.
  if (s_.world) s_.world->detach(*this);
  s_.world = nullptr;
  s_.hasDestination = false;
  s_.destinationChanged = false;
}

void NavAgent::join() {
  NavCrowd* c = crowd();
  if (!c || s_.slot >= 0) return;
  Log& log = scene().log();
  // The corrected value is written back to the public field. A value that is not a number fails
  // the comparison too and is replaced by the minimum; a radius of 0.01 becomes 0.05.
  const auto fix = [&](float& v, float min, const char* name) {
    if (v >= min) return;
    char buf[160];
    std::snprintf(buf, sizeof buf, " has %s %g; using %g", name, static_cast<double>(v), static_cast<double>(min));
    log.warn("navigation: " + gameObject().path() + buf);
    v = min;
  };
  fix(speed, 0.0f, "speed");
  fix(acceleration, 0.01f, "acceleration");
  fix(angularSpeed, 0.0f, "angular speed");
  fix(stoppingDistance, 0.0f, "stopping distance");
  fix(radius, 0.05f, "radius");
  fix(height, 0.1f, "height");

  const Vec3 here = transform().position();
  const NavPoint at = s_.world->project(here);
  if (!at) return;
  if (glm::distance(at.position, here) > s_.world->snapTolerance())
    log.warn("navigation: " + gameObject().path() + " at " + where(here) + " is off the mesh; placed at " +
             where(at.position));
  s_.slot = c->add(at, NavAgentParams{radius, height, speed, acceleration, avoidOthers});
  if (s_.slot < 0) return;
  writePosition(at.position);
  // A destination given before the agent had a slot is taken up in its next step.
  s_.destinationChanged = s_.hasDestination;
  s_.warnedUnreachable = false;
}

void NavAgent::leave() {
  if (NavCrowd* c = crowd(); c && s_.slot >= 0) c->remove(s_.slot);
  s_.slot = -1;
}

void NavAgent::warnNoMesh(const char* what) {
  if (s_.warnedNoMesh) return;
  s_.warnedNoMesh = true;
  scene().log().warn("navigation: " + gameObject().path() + " is not on a navigation mesh; " + what + " ignored");
}

// ---- requests ----

bool NavAgent::setDestination(Vec3 target) {
  if (!running() || !s_.world) return false;
  if (!finite(target)) {
    scene().log().warn("navigation: " + gameObject().path() + " was sent to a point that is not a number");
    return false;
  }
  if (!s_.world->buildError().empty()) {
    warnNoMesh("destination");
    return false;
  }
  // The same goal re-sent every step costs nothing.
  const bool same = s_.hasDestination && target == s_.destination;
  // Off the mesh the stored goal just waits for join(), and there is no crowd agent to ask about
  // it.
  if (same && !onMesh()) return true;
  // If the crowd has no target for this goal, or its search failed, sending the same goal again
  // falls through and starts a new attempt.
  if (same) {
    const unsigned char state = crowd()->agent(s_.slot).targetState;
    if (state != DT_CROWDAGENT_TARGET_NONE && state != DT_CROWDAGENT_TARGET_FAILED) return true;
  }
  s_.destination = target;
  s_.hasDestination = true;
  s_.destinationChanged = true;
  return true;
}

void NavAgent::clearDestination() {
  s_.hasDestination = false;
  s_.destinationChanged = false;
  if (onMesh()) crowd()->clearTarget(s_.slot);
}

void NavAgent::stop() {
  s_.stopped = true;
  // This takes away the current velocity at once; from then on stepParams() keeps the top speed at
  // zero until resume().
  if (onMesh()) crowd()->halt(s_.slot);
}

void NavAgent::resume() { s_.stopped = false; }

void NavAgent::move(Vec3 offset) {
  if (!onMesh()) return warnNoMesh("move");
  if (!finite(offset)) return;
  writePosition(crowd()->moveBy(s_.slot, offset));
}

bool NavAgent::warp(Vec3 position) {
  if (!onMesh()) {
    warnNoMesh("warp");
    return false;
  }
  if (!finite(position)) return false;
  const NavPoint at = s_.world->project(position);
  if (!at) return false;
  if (glm::distance(at.position, position) > s_.world->snapTolerance())
    scene().log().warn("navigation: " + gameObject().path() + " was warped to " + where(position) +
                       ", off the mesh; placed at " + where(at.position));
  crowd()->place(s_.slot, at);
  writePosition(at.position);
  // Placing the agent drops its target in the crowd, so the kept destination has to be requested
  // again.
  s_.destinationChanged = s_.hasDestination;
  return true;
}

// ---- state ----

bool NavAgent::pathPending() const {
  if (!s_.hasDestination) return false;
  return s_.destinationChanged || !onMesh() || searching(crowd()->agent(s_.slot));
}

float NavAgent::remainingDistance() const {
  if (!s_.hasDestination) return 0.0f;
  // Pending includes being off the mesh, so the crowd is asked below just when the agent has a
  // slot.
  if (pathPending()) return glm::distance(transform().position(), s_.destination);
  return crowd()->remainingDistance(s_.slot);
}

bool NavAgent::reachedDestination() const {
  // The pending test matters because the distance is a straight line until the search ends, and
  // that can be short through a wall. With a stopping distance of 1.5, arrival counts from 1.6.
  return s_.hasDestination && !pathPending() && remainingDistance() <= stoppingDistance + kArrivalTolerance;
}

Vec3 NavAgent::desiredVelocity() const { return onMesh() ? vec(crowd()->agent(s_.slot).dvel) : Vec3{0.0f}; }

Vec3 NavAgent::velocity() const { return onMesh() ? vec(crowd()->agent(s_.slot).vel) : Vec3{0.0f}; }

// ---- the step ----

void NavAgent::writePosition(Vec3 p) {
  transform().setPosition(p);
  // The position is read back rather than taken from p, so rounding inside the transform does not
  // look like an outside move in the next beforeStep().
  s_.lastPosition = transform().position();
}

void NavAgent::beforeStep(float dt) {
  NavCrowd& c = *crowd();
  // Something else moved the object (root motion, game code): follow it along the surface.
  if (const Vec3 now = transform().position(); now != s_.lastPosition && finite(now))
    writePosition(c.moveBy(s_.slot, now - s_.lastPosition));
  s_.searchedThisStep = false;
  s_.sinceSearch += dt;
  // This goes before stepParams(), which reads the target state and searchedThisStep that it may
  // change.
  if (s_.destinationChanged) updateDestination();
  c.setParams(s_.slot, stepParams());
}

void NavAgent::updateDestination() {
  NavCrowd& c = *crowd();
  const dtCrowdAgent& ag = c.agent(s_.slot);
  // Let a search in progress finish; the newest goal is taken up after it.
  if (searching(ag)) return;
  s_.destinationChanged = false;
  const NavPoint goal = s_.world->project(s_.destination);
  if (!goal) return;
  const bool planned = ag.targetState == DT_CROWDAGENT_TARGET_VALID;
  // A goal that moves 0.5 seconds after the last search has its path end slid along, if the crowd
  // can do that. A slide leaves sinceSearch running, so a goal in steady motion still gets a full
  // search once the interval is over.
  if (planned && s_.sinceSearch < kResearchInterval && c.slide(s_.slot, goal)) return;
  if (planned) c.replan(s_.slot, goal);
  else c.request(s_.slot, goal);
  s_.sinceSearch = 0.0f;
  s_.searchedThisStep = true;
}

NavAgentParams NavAgent::stepParams() const {
  NavAgentParams p{radius, height, speed, acceleration, avoidOthers};
  if (s_.stopped) {
    p.speed = 0.0f;
    return p;
  }
  const dtCrowdAgent& ag = crowd()->agent(s_.slot);
  // Without a finished path there is no walking distance to brake by, so the agent keeps its full
  // speed.
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || s_.searchedThisStep) return p;
  const bool endInSight = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
  if (!endInSight) return p;
  // The crowd slows an agent down by itself within two radii of the end, in proportion to the
  // distance. There it also walks straight in: sidestepping others there would keep it off a
  // goal that lies against a wall.
  const float* end = ag.ncorners == 0 ? ag.npos : &ag.cornerVerts[3 * (ag.ncorners - 1)];
  // Measured on the ground plane, leaving out height.
  const float toEnd = glm::length(Vec2{end[0] - ag.npos[0], end[2] - ag.npos[2]});
  const float slowDown = 2.0f * radius;
  if (toEnd < slowDown) p.avoidOthers = false;
  // Brake so as to come to rest at the stopping distance, v² = 2·a·(distance left), without
  // counting the crowd's own slowing twice.
  const float room = crowd()->remainingDistance(s_.slot) - stoppingDistance;
  // Already inside the stopping distance, where the root below would have nothing positive to work
  // on.
  if (room <= 0.0f) {
    p.speed = 0.0f;
    return p;
  }
  const float crowdScale = std::clamp(toEnd / slowDown, 1e-3f, 1.0f);
  // With radius 0.4, acceleration 8, 0.4 to the end and a stopping distance of 0.3, room is 0.1
  // and the braking speed is √1.6, about 1.26. The crowd will halve the limit at that distance, so
  // 2.53 is passed on. The lower bound on crowdScale prevents a division by zero at the end
  // itself.
  p.speed = std::min(speed, std::sqrt(2.0f * acceleration * room) / crowdScale);
  return p;
}

void NavAgent::afterStep(float dt) {
  const dtCrowdAgent& ag = crowd()->agent(s_.slot);
  writePosition(vec(ag.npos));

  if (faceMotion && angularSpeed > 0.0f) {
    const Vec3 v{ag.vel[0], 0.0f, ag.vel[2]};
    const Vec3 f = transform().forward();
    // A near standstill gives no dependable heading, and an object facing straight up or down has
    // none on the ground plane.
    if (glm::length(v) > 0.05f && f.x * f.x + f.z * f.z > 1e-6f) {
      const float now = std::atan2(f.x, f.z) * kRadToDeg;
      const float want = std::atan2(v.x, v.z) * kRadToDeg;
      // At 360 degrees per second and a step of 0.02 seconds the limit is 7.2 degrees, so a
      // quarter turn takes 13 steps.
      const float turn = std::clamp(deltaAngle(now, want), -angularSpeed * dt, angularSpeed * dt);
      // Multiplying from the left turns about the world's up axis, so a tilt the object already
      // has is kept.
      transform().setRotation(angleAxis(turn, kUp) * transform().rotation());
    }
  }

  // Once the search is done, say so if it cannot get there.
  if (!s_.hasDestination || ag.targetState != DT_CROWDAGENT_TARGET_VALID || s_.destinationChanged) return;
  const Vec3 end = vec(ag.corridor.getTarget());
  // Two things can fall short: the path may end on another polygon than the goal's, or the goal's
  // mesh point may lie too far from the destination asked for.
  const bool reachable = ag.corridor.getLastPoly() == ag.targetRef &&
                         glm::distance(vec(ag.targetPos), s_.destination) <= s_.world->snapTolerance();
  if (reachable) {
    // Clearing the flag lets a later loss of the route be reported again, while an unbroken one is
    // reported once.
    s_.warnedUnreachable = false;
  } else if (!s_.warnedUnreachable) {
    s_.warnedUnreachable = true;
    scene().log().warn("navigation: " + gameObject().path() + " cannot reach " + where(s_.destination) +
                       "; it goes to the nearest reachable point " + where(end));
  }
}

}  // namespace eng
