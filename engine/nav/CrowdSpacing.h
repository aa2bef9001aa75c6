#pragma once
// Keeps a crowd's agents from sinking into one another.
//
// The crowd resolves each agent's overlaps with its few nearest neighbours only, and averages
// the pushes: an agent pressed from every side is pushed nowhere. Many agents walking at one
// goal (a crowd closing on the player) then pile up on it, dozens on one spot. This pass runs
// after the crowd's step and pushes apart every pair that overlaps deeply, however many there
// are; agents that merely touch are left to the crowd, so a crowd that keeps its spacing by
// itself walks exactly as before.
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace eng {

class CrowdSpacing {
 public:
  // Two agents closer than this share of their radii's sum are pushed apart to it.
  static constexpr float kDeep = 0.8f;

  struct Agent {
    Vec3 position;
    float radius = 0.0f;
    float height = 0.0f;
    int touching = 0;  // set by apply(): how many others it touched before the pass
  };

  // Moves the positions of `agents` apart where they overlap deeply (on the ground plane;
  // agents a floor apart do not meet) and counts whom each touched. True when any moved.
  bool apply(std::vector<Agent>& agents);

 private:
  struct Pair {
    std::uint32_t a, b;
  };
  void bucket(const std::vector<Agent>& agents, float cell);
  void findPairs(std::vector<Agent>& agents);
  std::uint32_t slotOf(std::int32_t x, std::int32_t z) const;

  // A hash grid rebuilt each call: heads per bucket, then a chain through the agents.
  std::vector<std::int32_t> head_, next_;
  std::vector<std::int32_t> cellX_, cellZ_;
  std::uint32_t mask_ = 0;
  std::vector<Pair> pairs_;
};

}  // namespace eng
