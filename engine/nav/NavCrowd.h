#pragma once
// The agents of one scene walking one mesh together: Detour's crowd, which keeps each agent
// on its path, steers it around walls and the other agents, and resolves overlaps.
// Slots stay put for an agent's whole stay, also when the crowd has to grow.
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/nav/CrowdSpacing.h"
#include "engine/nav/NavQuery.h"

class dtCrowd;
struct dtCrowdAgent;

namespace eng {

struct NavAgentParams {
  float radius = 0.4f;
  float height = 1.8f;
  float speed = 3.5f;  // the most the crowd lets it walk now (the agent brakes by lowering it)
  float acceleration = 8.0f;
  bool avoidOthers = true;
  bool operator==(const NavAgentParams&) const = default;
};

class NavCrowd {
 public:
  NavCrowd(NavQuery& query, int capacity);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  int capacity() const { return capacity_; }
  int size() const { return size_; }

  // Places an agent on `at` (a point on the mesh); returns its slot.
  int add(const NavPoint& at, const NavAgentParams& params);
  void remove(int slot);
  void setParams(int slot, const NavAgentParams& params);

  // A fresh path search to `target`.
  void request(int slot, const NavPoint& target);
  // A new search that starts from the path the agent already has (for a goal that moved).
  void replan(int slot, const NavPoint& target);
  // Moves the end of the agent's current path to `target` along the surface, without a
  // search. True when the end got there; false when something blocked it (then search).
  bool slide(int slot, const NavPoint& target);
  void clearTarget(int slot);
  // Moves the agent by `offset` along the surface, never off it; returns where it ended.
  Vec3 moveBy(int slot, Vec3 offset);
  // Puts the agent at `at` at once, dropping its path and speed.
  void place(int slot, const NavPoint& at);
  // Drops the agent's speed to zero at once.
  void halt(int slot);

  // The crowd's step, then deep overlaps pushed apart (see CrowdSpacing.h); an agent found
  // packed among others steers by a coarser search in the next step.
  void update(float dt);

  const dtCrowdAgent& agent(int slot) const;
  // The walking distance left along the agent's current path.
  float remainingDistance(int slot) const;

 private:
  void init(int capacity);
  void grow();
  void keepApart();

  // A walk along the surface from a path's end to where its goal moved. Agents chasing one
  // goal all walk the same one each step: the walks of the step are kept and shared.
  struct EndWalk {
    NavPolyRef from = 0;
    Vec3 start{0.0f}, goal{0.0f};
    bool done = false;
    Vec3 end{0.0f};
    int nvisited = 0;
    NavPolyRef visited[16];
  };
  const EndWalk& walkEnd(NavPolyRef from, const float* start, Vec3 goal);

  NavQuery& query_;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  int capacity_ = 0;
  int size_ = 0;
  CrowdSpacing spacing_;
  std::vector<CrowdSpacing::Agent> spaced_;  // reused by every step
  std::vector<int> spacedSlots_;
  std::vector<unsigned char> packed_;  // by slot: touching several others after the last step
  std::vector<EndWalk> endWalks_;      // this step's, the newest last
  std::vector<NavPolyRef> path_;       // reused by every slide
};

}  // namespace eng
