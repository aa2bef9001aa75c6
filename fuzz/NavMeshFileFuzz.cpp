// A baked navigation mesh file from anywhere. The input is the file without its checksum,
// which is added here together with a key matching the one the input names, so that the
// fuzzer gets past those checks to the mesh inside; a mesh that is accepted is then queried.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/nav/Hash.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavQuery.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  eng::Fnv1a sum;
  sum.add(bytes.data(), bytes.size());
  const std::uint64_t checksum = sum.value();
  bytes.resize(bytes.size() + sizeof checksum);
  std::memcpy(bytes.data() + size, &checksum, sizeof checksum);
  // After the magic (8 bytes) and the version (4): the key's hash, then the level's name.
  eng::NavMeshKey key;
  if (size >= 24) {
    std::memcpy(&key.hash, data + 12, sizeof key.hash);
    std::uint32_t n = 0;
    std::memcpy(&n, data + 20, sizeof n);
    if (n <= size - 24) key.level = "levels/" + std::string(reinterpret_cast<const char*>(data + 24), n);
  }
  const eng::NavMeshFileRead r = eng::readNavMeshBytes(bytes, key, "fuzz.navmesh");
  if (r.mesh) {
    // Queried as the game queries it: between places in the level.
    const eng::NavQuery query(*r.mesh);
    const eng::NavBounds& b = r.mesh->stats().bounds;
    (void)query.path(b.min, b.max);
    (void)query.nearest((b.min + b.max) * 0.5f, {50.0f, 50.0f, 50.0f});
  }
  return 0;
}
