/*
 * Looks a mesh up in a list ordered by recent use, then among the baked files, and puts one read
 * from a file into the list. A null result leaves the caller to build the mesh and pass it to
 * store(). Both ways in end in remember(), which alone adds entries and holds the list to its
 * capacity.
 */
#include "engine/nav/NavMeshCache.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/nav/NavMeshFile.h"

namespace eng {

namespace {

std::string bakedPath(const std::string& folder, const NavMeshKey& key) {
  const std::string name = navMeshFileName(key.level);
  if (folder.empty() || name.empty()) return {};
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace

std::shared_ptr<const NavMesh> NavMeshCache::find(const NavMeshKey& key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->key == key) {
      // Relinks the node without copying it: with A, B, C held, finding C gives C, A, B, and B is
      // next to be dropped.
      entries_.splice(entries_.begin(), entries_, it);
      return entries_.front().mesh;
    }
  const std::string path = bakedPath(folder_, key);
  if (path.empty()) return nullptr;
  NavMeshFileRead baked = readNavMeshFile(path, key);
  if (!baked.mesh) {
    if (!baked.missing && !bake_ && log_) log_->warn(baked.error + "; building the mesh afresh");
    return nullptr;
  }
  remember(key, baked.mesh);
  return baked.mesh;
}

void NavMeshCache::store(const NavMeshKey& key, std::shared_ptr<const NavMesh> mesh) {
  if (!mesh) return;
  if (bake_) {
    if (const std::string path = bakedPath(folder_, key); !path.empty()) {
      const std::string error = writeNavMeshFile(path, *mesh, key);
      if (!error.empty()) ++bakeFailures_;
      if (log_) error.empty() ? log_->info("navigation: baked " + path) : log_->error(error);
    }
  }
  // Reached even when the write failed, so the mesh still serves from memory.
  remember(key, std::move(mesh));
}

void NavMeshCache::remember(const NavMeshKey& key, std::shared_ptr<const NavMesh> mesh) {
  // At zero capacity, each find() of a baked level reads its file again.
  if (capacity_ == 0) return;
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->key == key) {
      // Keeps one entry a key, so a mesh stored again replaces the old one.
      entries_.erase(it);
      break;
    }
  entries_.push_front(Entry{key, std::move(mesh)});
  while (entries_.size() > capacity_) entries_.pop_back();
}

void NavMeshCache::setBakedFolder(std::string folder, Log* log, bool bake) {
  folder_ = std::move(folder);
  log_ = log;
  bake_ = bake && !folder_.empty();
}

}  // namespace eng
