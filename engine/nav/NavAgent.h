#pragma once
// A navigation agent: walks its object over the scene's navigation mesh to a destination,
// around walls and the other agents, at its speed, and never off the mesh.
//
//   agent.setDestination(target->position());  // every step if the target moves: cheap
//   if (agent.reachedDestination()) ...
//
// The agent moves its object's transform, on the mesh surface, in the physics step. Moving the
// object by other means (root motion, game code) carries the agent along, within the mesh;
// use warp() to put it somewhere else at once. Switching the agent off takes it out of the
// crowd and forgets its destination.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace eng {

class NavWorld;
class NavCrowd;
struct NavAgentParams;

class NavAgent : public Component {
 public:
  float speed = 3.5f;             // world units per second
  float acceleration = 8.0f;      // world units per second², also its braking
  float angularSpeed = 360.0f;    // degrees per second it turns to face where it walks
  float stoppingDistance = 0.0f;  // it comes to rest this far from the destination
  float radius = 0.4f;            // how wide it is to the other agents
  float height = 1.8f;
  bool avoidOthers = true;  // steers around other agents (they avoid it either way)
  bool faceMotion = true;   // turns its object to face its walking direction

  // Walks to the mesh point nearest `target`. An unreachable target leads to the nearest
  // reachable point, with one warning. False when the agent is switched off or the scene has
  // no mesh.
  bool setDestination(Vec3 target);
  Vec3 destination() const { return s_.destination; }
  void clearDestination();
  // Stops on the spot, keeping the destination; resume() walks on.
  void stop();
  void resume();
  void setStopped(bool stopped) { stopped ? stop() : resume(); }
  bool stopped() const { return s_.stopped; }

  // Moves by `offset` along the mesh surface, stopping at its border; the destination stays.
  void move(Vec3 offset);
  // Puts the agent at the mesh point nearest `position` at once. False without a mesh.
  bool warp(Vec3 position);

  // On the crowd of a mesh (switched on, in a scene with a mesh).
  bool onMesh() const { return s_.slot >= 0; }
  bool hasPath() const { return s_.hasDestination; }
  // The path is still being searched (the agent already walks toward the goal meanwhile).
  bool pathPending() const;
  // Walking distance left; the straight-line distance while the path is pending; 0 without a
  // destination.
  float remainingDistance() const;
  // Within the stopping distance of the end of its path (the destination, or the reachable
  // point nearest to it).
  bool reachedDestination() const;
  // The velocity the path asks for, before avoiding others; and the one it walks at.
  Vec3 desiredVelocity() const;
  Vec3 velocity() const;

  void onSwitchedOn() override;
  void onSwitchedOff() override;

  static void reflect(TypeBuilder<NavAgent>& t);

 private:
  friend class NavWorld;
  // Run state; a copy of the agent (a template instance) starts without any.
  struct State {
    State() = default;
    State(const State&) {}
    State& operator=(const State&) = delete;
    NavWorld* world = nullptr;
    int slot = -1;
    Vec3 destination{0.0f};
    bool hasDestination = false;
    bool destinationChanged = false;
    bool stopped = false;
    bool searchedThisStep = false;
    bool warnedUnreachable = false;
    bool warnedNoMesh = false;
    float sinceSearch = 0.0f;
    Vec3 lastPosition{0.0f};
  };

  NavCrowd* crowd() const;
  void join();
  void leave();
  void beforeStep(float dt);
  void afterStep(float dt);
  void updateDestination();
  NavAgentParams stepParams() const;
  void writePosition(Vec3 p);
  void warnNoMesh(const char* what);

  State s_;
};

}  // namespace eng
