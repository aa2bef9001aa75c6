#pragma once
// The level's physics settings: gravity and which layers meet.
#include <array>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

namespace eng {

class Log;

inline constexpr int kLayerCount = 32;

struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  // Bit b of meets[a]: layers a and b meet.
  std::array<std::uint32_t, kLayerCount> meets;

  PhysicsSettings() { meets.fill(0xFFFFFFFFu); }
  bool layersMeet(int a, int b) const;
  void setLayersMeet(int a, int b, bool meet);
};

// Reads settings["physics"]; bad parts are warned about in `log` and left at their defaults.
PhysicsSettings readPhysicsSettings(const nlohmann::json& settings, Log& log);

// A layer number brought into 0..31 (others warned about by the caller and taken as 0).
inline bool validLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace eng
