#include "engine/nav/CrowdSpacing.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Sweeps over the pairs: one push can make another pair overlap.
constexpr int kSweeps = 4;
// Agents on the very same spot part along a direction of their own, the same every run.
constexpr float kGoldenAngle = 2.39996323f;

}  // namespace

std::uint32_t CrowdSpacing::slotOf(std::int32_t x, std::int32_t z) const {
  const auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(z) * 19349663u;
  return h & mask_;
}

void CrowdSpacing::bucket(const std::vector<Agent>& agents, float cell) {
  const std::size_t n = agents.size();
  std::uint32_t buckets = 1;
  while (buckets < 2 * n) buckets <<= 1;
  mask_ = buckets - 1;
  head_.assign(buckets, -1);
  next_.resize(n);
  cellX_.resize(n);
  cellZ_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    cellX_[i] = static_cast<std::int32_t>(std::floor(agents[i].position.x / cell));
    cellZ_[i] = static_cast<std::int32_t>(std::floor(agents[i].position.z / cell));
    const std::uint32_t s = slotOf(cellX_[i], cellZ_[i]);
    next_[i] = head_[s];
    head_[s] = static_cast<std::int32_t>(i);
  }
}

bool CrowdSpacing::apply(std::vector<Agent>& agents) {
  for (Agent& a : agents) a.touching = 0;
  if (agents.size() < 2) return false;
  float widest = 0.0f;
  for (const Agent& a : agents) widest = std::max(widest, a.radius);
  if (widest <= 0.0f) return false;
  // A cell as wide as the widest pair reach: every pair that can overlap deeply lies in
  // neighbouring cells.
  bucket(agents, 2.0f * widest);
  findPairs(agents);
  if (pairs_.empty()) return false;

  bool moved = false;
  for (int sweep = 0; sweep < kSweeps; ++sweep) {
    bool pushed = false;
    for (const Pair& p : pairs_) {
      Agent& a = agents[p.a];
      Agent& b = agents[p.b];
      const float reach = kDeep * (a.radius + b.radius);
      Vec2 d{b.position.x - a.position.x, b.position.z - a.position.z};
      const float dd = d.x * d.x + d.y * d.y;
      if (dd >= reach * reach) continue;
      float len = std::sqrt(dd);
      if (len < 1e-4f) {
        const float angle = kGoldenAngle * static_cast<float>(p.b);
        d = {std::cos(angle), std::sin(angle)};
        len = 0.0f;
      } else {
        d /= len;
      }
      const float half = 0.5f * (reach - len);
      a.position.x -= d.x * half;
      a.position.z -= d.y * half;
      b.position.x += d.x * half;
      b.position.z += d.y * half;
      pushed = true;
    }
    moved = moved || pushed;
    if (!pushed) break;
  }
  return moved;
}

void CrowdSpacing::findPairs(std::vector<Agent>& agents) {
  // Pairs near enough to meet within this call: the sweeps move an agent a little at most.
  pairs_.clear();
  for (std::size_t i = 0; i < agents.size(); ++i) {
    for (std::int32_t dz = -1; dz <= 1; ++dz) {
      for (std::int32_t dx = -1; dx <= 1; ++dx) {
        const std::int32_t cx = cellX_[i] + dx, cz = cellZ_[i] + dz;
        // Chains run from the highest index down, and each pair is taken from its lower index:
        // a chain is done once it reaches `i`.
        for (std::int32_t j = head_[slotOf(cx, cz)]; j > static_cast<std::int32_t>(i);
             j = next_[static_cast<std::size_t>(j)]) {
          const auto k = static_cast<std::size_t>(j);
          // Only from the cell it is in (buckets may share a slot).
          if (cellX_[k] != cx || cellZ_[k] != cz) continue;
          const Agent& a = agents[i];
          const Agent& b = agents[k];
          if (std::abs(b.position.y - a.position.y) >= (a.height + b.height) * 0.5f) continue;
          const float near = a.radius + b.radius;
          const float fx = b.position.x - a.position.x, fz = b.position.z - a.position.z;
          if (fx * fx + fz * fz >= near * near) continue;
          pairs_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(k)});
          ++agents[i].touching;
          ++agents[k].touching;
        }
      }
    }
  }
}

}  // namespace eng
