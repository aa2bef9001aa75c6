#pragma once
// A built navigation mesh as a file, so that a level's mesh can be baked ahead of time and
// loaded in place of the build (a few hundred kilobytes read against tens of milliseconds of
// Recast on every first load of a level).
//
// The file carries the key the mesh was built for (the level's file name and the fingerprint
// of its geometry and settings) and a checksum; it is outside input, so everything in it is
// checked before Detour sees it: a file that is short, damaged, of another version or made
// for other geometry or settings is refused with the reason, never trusted.
//
//   eng::writeNavMeshFile("navmesh/level1.navmesh", *mesh, key);
//   eng::NavMeshFileRead r = eng::readNavMeshFile("navmesh/level1.navmesh", key);
//   if (r.mesh) ...; else if (!r.missing) log.warn(r.error);
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMeshCache.h"

namespace eng {

class NavMesh;

struct NavMeshFileRead {
  std::shared_ptr<const NavMesh> mesh;
  bool missing = false;  // there is no such file (not worth a warning)
  std::string error;     // why the file was refused
};

// The name a level's baked mesh goes under: its file's stem and ".navmesh" ("" for a scene
// made by code, which has no file).
std::string navMeshFileName(const std::string& levelFile);

// Writes `mesh`, built for `key`; an empty string when it worked, else why not.
std::string writeNavMeshFile(const std::string& path, const NavMesh& mesh, const NavMeshKey& key);
// Reads the mesh in `path` if it was built for `key`.
NavMeshFileRead readNavMeshFile(const std::string& path, const NavMeshKey& key);
// The same from a file's bytes; `path` names it in the error.
NavMeshFileRead readNavMeshBytes(const std::vector<unsigned char>& bytes, const NavMeshKey& key,
                                 const std::string& path);

}  // namespace eng
