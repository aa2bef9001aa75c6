#pragma once
// Built meshes kept in memory between loads of a level, so that reloading it (a restart, the
// next run of a replay) skips the build. Keyed by the level file and a fingerprint of its
// geometry and build settings, so a changed level never gets a stale mesh.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace eng {

class NavMesh;

struct NavMeshKey {
  std::string level;       // the level file ("" for scenes made by code)
  std::uint64_t hash = 0;  // geometry and settings
  bool operator==(const NavMeshKey&) const = default;
};

class NavMeshCache {
 public:
  explicit NavMeshCache(std::size_t capacity = 8) : capacity_(capacity) {}

  // The mesh stored under `key`, or null.
  std::shared_ptr<const NavMesh> find(const NavMeshKey& key);
  // Stores `mesh`, dropping the least recently used entry when full.
  void store(const NavMeshKey& key, std::shared_ptr<const NavMesh> mesh);
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    NavMeshKey key;
    std::shared_ptr<const NavMesh> mesh;
  };
  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
};

}  // namespace eng
