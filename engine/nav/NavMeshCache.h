#pragma once
// Built meshes kept in memory between loads of a level, so that reloading it (a restart, the
// next run of a replay) skips the build. Keyed by the level file and a fingerprint of its
// geometry and build settings, so a changed level never gets a stale mesh.
//
// Behind memory it may look in a folder of meshes baked ahead of time, one file a level (see
// NavMeshFile.h), so that even a level's first load skips the build.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace eng {

class Log;
class NavMesh;

struct NavMeshKey {
  std::string level;       // the level file ("" for scenes made by code)
  std::uint64_t hash = 0;  // geometry and settings
  bool operator==(const NavMeshKey&) const = default;
};

class NavMeshCache {
 public:
  explicit NavMeshCache(std::size_t capacity = 8) : capacity_(capacity) {}

  // The mesh stored under `key`, else the one baked for it, or null.
  std::shared_ptr<const NavMesh> find(const NavMeshKey& key);
  // Stores `mesh`, dropping the least recently used entry when full; when baking, also
  // writes it to the baked folder.
  void store(const NavMeshKey& key, std::shared_ptr<const NavMesh> mesh);

  // Where find() looks for baked meshes ("": nowhere). A baked file that is damaged or was made
  // for other geometry or settings is warned about on `log` and passed over, so the caller
  // builds the mesh as if there were none. With `bake`, such files are replaced without a
  // word, and store() writes every level's mesh there.
  void setBakedFolder(std::string folder, Log* log, bool bake = false);
  const std::string& bakedFolder() const { return folder_; }
  // Meshes that were to be baked but could not be written (each warned about on the log).
  int bakeFailures() const { return bakeFailures_; }
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

 private:
  void remember(const NavMeshKey& key, std::shared_ptr<const NavMesh> mesh);

  struct Entry {
    NavMeshKey key;
    std::shared_ptr<const NavMesh> mesh;
  };
  std::size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::string folder_;
  Log* log_ = nullptr;
  bool bake_ = false;
  int bakeFailures_ = 0;
};

}  // namespace eng
