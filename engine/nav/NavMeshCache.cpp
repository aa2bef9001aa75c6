#include "engine/nav/NavMeshCache.h"

namespace eng {

std::shared_ptr<const NavMesh> NavMeshCache::find(const NavMeshKey& key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->key == key) {
      entries_.splice(entries_.begin(), entries_, it);
      return entries_.front().mesh;
    }
  return nullptr;
}

void NavMeshCache::store(const NavMeshKey& key, std::shared_ptr<const NavMesh> mesh) {
  if (capacity_ == 0 || !mesh) return;
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->key == key) {
      entries_.erase(it);
      break;
    }
  entries_.push_front(Entry{key, std::move(mesh)});
  while (entries_.size() > capacity_) entries_.pop_back();
}

}  // namespace eng
