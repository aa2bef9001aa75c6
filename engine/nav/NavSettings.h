#pragma once
// How a level's navigation mesh is built and how many agents its crowd holds.
//
// A level sets them in "settings": {"navigation": {"agentRadius": 0.4, "cellSize": 0.2, ...}};
// keys it leaves out keep the defaults below.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace eng {

class Log;

struct NavBuildSettings {
  // Voxel size of the build: smaller is more exact and slower. World units.
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  // The agents the mesh is made for: it keeps `agentRadius` away from walls, needs
  // `agentHeight` of clearance, steps up ledges of at most `agentClimb` and walks slopes of at
  // most `agentSlope` degrees.
  float agentRadius = 0.4f;
  float agentHeight = 1.8f;
  float agentClimb = 0.4f;
  float agentSlope = 45.0f;
  // Mesh shaping, in world units: islands smaller than regionMinSize² are dropped, regions
  // smaller than regionMergeSize² are merged into neighbours; long wall edges are split at
  // edgeMaxLength; edgeMaxError is how far (in cells) a simplified border may stray.
  float regionMinSize = 1.6f;
  float regionMergeSize = 4.0f;
  float edgeMaxLength = 12.0f;
  float edgeMaxError = 1.3f;
  // Height detail: sample spacing (world units) and allowed error (world units).
  float detailSampleDistance = 1.2f;
  float detailSampleMaxError = 0.1f;
  // A level whose grid would have more cells (along x times along z) than this is built with
  // coarser cells, so that a stray far-off vertex cannot exhaust memory.
  double maxCells = 2048.0 * 2048.0;

  // Every value the build reads, in one fixed order: the fingerprint of a mesh and the baked
  // mesh files both go through it, so a value added here reaches both.
  template <class Self, class Fn> static void eachValue(Self& s, Fn&& fn) {
    for (auto* f :
         {&s.cellSize, &s.cellHeight, &s.agentRadius, &s.agentHeight, &s.agentClimb, &s.agentSlope, &s.regionMinSize,
          &s.regionMergeSize, &s.edgeMaxLength, &s.edgeMaxError, &s.detailSampleDistance, &s.detailSampleMaxError})
      fn(*f);
    fn(s.maxCells);
  }

  std::uint64_t hash() const;
  bool operator==(const NavBuildSettings&) const = default;
};

struct NavSettings {
  NavBuildSettings build;
  // Agents the crowd makes room for at once; it grows past this when needed.
  int maxAgents = 64;
};

// Reads a level's "navigation" settings object. Unknown keys and bad values are reported as
// warnings and leave the default in place.
NavSettings readNavSettings(const nlohmann::json& navigation, Log& log);

}  // namespace eng
