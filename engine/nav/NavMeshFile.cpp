#include "engine/nav/NavMeshFile.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/nav/Hash.h"
#include "engine/nav/NavMesh.h"

namespace eng {

namespace {

// "WNAVMESH", then the layout below. Raise the version whenever the layout, or what a mesh
// is built from, changes.
constexpr char kMagic[8] = {'W', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
constexpr std::uint32_t kVersion = 1;
// Far above any level's mesh; a larger file is not read at all.
constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Gathers the whole file in memory, so that the checksum can be taken over the finished bytes.
class Writer {
 public:
  // Copies the object's bytes, so T must be a plain value without pointers.
  template <class T> void put(const T& v) { bytes(&v, sizeof v); }
  void bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    out.insert(out.end(), b, b + n);
  }
  // Stored as a 32-bit length and then the characters, with no terminator; Reader::text expects
  // just that.
  void text(const std::string& s) {
    put(static_cast<std::uint32_t>(s.size()));
    bytes(s.data(), s.size());
  }
  std::vector<unsigned char> out;
};

// Reads from a byte range; every read past its end fails, and then every later one.
class Reader {
 public:
  // Keeps a pointer into the caller's bytes, which must outlive the reader.
  Reader(const unsigned char* p, std::size_t n) : p_(p), left_(n) {}
  template <class T> bool get(T& v) { return bytes(&v, sizeof v); }
  bool bytes(void* to, std::size_t n) {
    // A failed read moves nothing and leaves the target as it was. As the failure sticks, a caller
    // may do many reads and test only the last.
    if (!ok_ || n > left_) return ok_ = false;
    std::memcpy(to, p_, n);
    p_ += n;
    left_ -= n;
    return true;
  }
  bool text(std::string& s, std::size_t max) {
    std::uint32_t n = 0;
    // The length is compared with the bytes left before anything is copied, so a wrong one cannot
    // cause a large allocation.
    if (!get(n) || n > max || n > left_) return ok_ = false;
    s.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    left_ -= n;
    return true;
  }
  const unsigned char* here() const { return p_; }
  bool ok() const { return ok_; }
  std::size_t left() const { return left_; }

 private:
  const unsigned char* p_;
  std::size_t left_;
  bool ok_ = true;
};

// Drops the folder but keeps the extension ("levels/cave.json" becomes "cave.json"), so a baked
// mesh stays valid when the level's folder moves.
std::string levelName(const std::string& levelFile) { return std::filesystem::path(levelFile).filename().string(); }

// Rounds up to a multiple of four, as Detour pads its sections: 12 stays 12 and 13 becomes 16.
int align4(long long n) { return static_cast<int>((n + 3) & ~3ll); }

// Far beyond any level, and near enough that distances between points cannot overflow.
bool near(float f) {
  constexpr float kFar = 1e6f;
  return std::isfinite(f) && std::abs(f) <= kFar;
}

// A level's one tile covers all of it: at least this wide and deep.
constexpr float kSmallestTile = 1.0f;

// The header of a tile of ours, sized to fill `size` bytes exactly.
std::string checkHeader(const dtMeshHeader& h, int size) {
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "the tile is not Detour's of this version";
  constexpr int kMaxCount = 1 << 22;
  for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                h.bvNodeCount})
    if (n < 0 || n > kMaxCount) return "the tile's header has an impossible count";
  if (h.offMeshConCount != 0 || h.detailMeshCount != h.polyCount || h.bvNodeCount > 2 * h.polyCount ||
      h.polyCount == 0 || h.maxLinkCount == 0)
    return "the tile is not laid out as our builds lay it out";
  for (float f : {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2], h.bmax[0],
                  h.bmax[1], h.bmax[2], h.bvQuantFactor})
    if (!std::isfinite(f)) return "the tile's header has a number that is not finite";
  // Detour walks a query's box tile by tile, over the tile's width: a tile far off or all but
  // flat would have a query visit billions of places, and the game would hang on its first
  // path.
  for (int i = 0; i < 3; ++i)
    if (!near(h.bmin[i]) || !near(h.bmax[i]) || h.bmax[i] < h.bmin[i]) return "the tile's bounds are impossible";
  if (h.bmax[0] - h.bmin[0] < kSmallestTile || h.bmax[2] - h.bmin[2] < kSmallestTile)
    return "the tile is too small for a level";
  const long long expected = align4(sizeof(dtMeshHeader)) + align4(12ll * h.vertCount) +
                             align4(static_cast<long long>(sizeof(dtPoly)) * h.polyCount) +
                             align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount) +
                             align4(static_cast<long long>(sizeof(dtPolyDetail)) * h.detailMeshCount) +
                             align4(12ll * h.detailVertCount) + align4(4ll * h.detailTriCount) +
                             align4(static_cast<long long>(sizeof(dtBVNode)) * h.bvNodeCount);
  if (expected != size) return "the tile's sections do not fill it";
  return {};
}

// The sections of a tile whose header has been checked, copied out (the tile need not be
// aligned for their types).
struct TileSections {
  std::vector<float> verts, detailVerts;
  std::vector<dtPoly> polys;
  std::vector<dtPolyDetail> details;
  std::vector<unsigned char> tris;
  std::vector<dtBVNode> nodes;

  TileSections(const unsigned char* data, const dtMeshHeader& h) : p_(data + align4(sizeof(dtMeshHeader))) {
    next(verts, 3ll * h.vertCount);
    next(polys, h.polyCount);
    p_ += align4(static_cast<long long>(sizeof(dtLink)) * h.maxLinkCount);  // rebuilt by Detour
    next(details, h.detailMeshCount);
    next(detailVerts, 3ll * h.detailVertCount);
    next(tris, 4ll * h.detailTriCount);
    next(nodes, h.bvNodeCount);
  }

 private:
  template <class T> void next(std::vector<T>& out, long long count) {
    out.resize(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(out.data(), p_, out.size() * sizeof(T));
    p_ += align4(static_cast<long long>(sizeof(T)) * count);
  }
  const unsigned char* p_;
};

std::string checkPolygons(const dtMeshHeader& h, const TileSections& t) {
  for (float f : t.verts)
    if (!near(f)) return "a vertex of the tile is not a number or too far off";
  for (const dtPoly& poly : t.polys) {
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND)
      return "a polygon of the tile is malformed";
    for (int j = 0; j < poly.vertCount; ++j) {
      if (poly.verts[j] >= h.vertCount) return "a polygon of the tile names a vertex it does not have";
      const unsigned short nei = poly.neis[j];
      if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount)
        return "a polygon of the tile names a neighbour it does not have";
    }
  }
  return {};
}

std::string checkDetail(const dtMeshHeader& h, const TileSections& t) {
  for (float f : t.detailVerts)
    if (!near(f)) return "a detail vertex of the tile is not a number or too far off";
  for (std::size_t i = 0; i < t.details.size(); ++i) {
    const dtPolyDetail& d = t.details[i];
    if (std::uint64_t(d.vertBase) + d.vertCount > std::uint64_t(h.detailVertCount) ||
        std::uint64_t(d.triBase) + d.triCount > std::uint64_t(h.detailTriCount))
      return "a detail mesh of the tile reaches outside it";
    const int corners = t.polys[i].vertCount + d.vertCount;
    // Detour finds the nearest point of a polygon on the border edges of its detail triangles,
    // and takes for granted that there is one.
    bool border = false;
    for (unsigned k = 0; k < d.triCount; ++k) {
      const unsigned char* tri = &t.tris[4 * (std::size_t(d.triBase) + k)];
      for (int c = 0; c < 3; ++c) {
        if (tri[c] >= corners) return "a detail triangle of the tile is malformed";
        border = border || (dtGetDetailTriEdgeFlags(tri[3], c) & DT_DETAIL_EDGE_BOUNDARY);
      }
    }
    if (!border) return "a polygon of the tile has no border in its detail mesh";
  }
  return {};
}

std::string checkTree(const dtMeshHeader& h, const TileSections& t) {
  for (int i = 0; i < h.bvNodeCount; ++i) {
    const int n = t.nodes[static_cast<std::size_t>(i)].i;
    // A leaf names its polygon; an inner node how far to skip past its subtree.
    if (n >= 0 ? n >= h.polyCount : (n < -h.bvNodeCount || i - n > h.bvNodeCount))
      return "the tile's bounding-volume tree is malformed";
  }
  return {};
}

// Whether Detour can take `data` as a tile without reading or linking outside it: the
// sections its header announces fill the data exactly, and every index in them points into
// its own section. A mesh of ours has one tile, no off-mesh links and a detail mesh and
// bounding-volume tree for every polygon.
std::string checkTile(const unsigned char* data, int size) {
  if (size < static_cast<int>(sizeof(dtMeshHeader))) return "the tile is shorter than its header";
  dtMeshHeader h;
  std::memcpy(&h, data, sizeof h);
  if (std::string bad = checkHeader(h, size); !bad.empty()) return bad;
  const TileSections sections(data, h);
  if (std::string bad = checkPolygons(h, sections); !bad.empty()) return bad;
  if (std::string bad = checkDetail(h, sections); !bad.empty()) return bad;
  return checkTree(h, sections);
}

struct FreeNavMesh {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};

}  // namespace

// Uses the name without folder or extension: "levels/cave.json" gives "cave.navmesh". A scene
// without a level file gets no name.
std::string navMeshFileName(const std::string& levelFile) {
  if (levelFile.empty()) return {};
  return std::filesystem::path(levelFile).stem().string() + ".navmesh";
}

std::string writeNavMeshFile(const std::string& path, const NavMesh& mesh, const NavMeshKey& key) {
  const dtNavMesh& nav = mesh.detour();
  const dtMeshTile* tile = nav.getMaxTiles() == 1 ? nav.getTile(0) : nullptr;
  if (!tile || !tile->header || !tile->data) return "navigation: only a mesh of one tile can be written";
  Writer w;
  w.bytes(kMagic, sizeof kMagic);
  w.put(kVersion);
  w.put(key.hash);
  w.text(levelName(key.level));
  NavBuildSettings::eachValue(mesh.settings(), [&](const auto& v) { w.put(v); });
  const NavMeshStats& st = mesh.stats();
  for (int n : {st.polygons, st.vertices, st.gridWidth, st.gridHeight}) w.put(static_cast<std::int32_t>(n));
  w.bytes(&st.bounds.min.x, 3 * sizeof(float));
  w.bytes(&st.bounds.max.x, 3 * sizeof(float));
  w.put(static_cast<std::uint32_t>(tile->dataSize));
  w.bytes(tile->data, static_cast<std::size_t>(tile->dataSize));
  Fnv1a sum;
  sum.add(w.out.data(), w.out.size());
  w.put(sum.value());

  // Written beside and renamed over, so a reader never sees half a file.
  std::error_code ec;
  const std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string part = path + ".part";
  bool written = false;
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(w.out.data()), static_cast<std::streamsize>(w.out.size()));
    out.close();
    written = !out.fail();
  }
  // A failed write leaves nothing behind: neither the half-written part nor a renamed one.
  if (!written) {
    std::filesystem::remove(part, ec);
    return "navigation: could not write " + part;
  }
  std::filesystem::rename(part, target, ec);
  if (ec) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    return "navigation: could not write " + path + ": " + ec.message();
  }
  return {};
}

// Tells a file that is not there (`missing`, no error) from one that cannot be used. The size is
// tested before the buffer is allocated.
NavMeshFileRead readNavMeshFile(const std::string& path, const NavMeshKey& key) {
  NavMeshFileRead r;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    r.missing = !std::filesystem::exists(path, ec);
    if (!r.missing) r.error = "navigation: the baked mesh " + path + " cannot be read";
    return r;
  }
  if (size > kMaxFileBytes) {
    r.error = "navigation: the baked mesh " + path + " is too large to be a mesh";
    return r;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    r.error = "navigation: the baked mesh " + path + " cannot be read";
    return r;
  }
  return readNavMeshBytes(bytes, key, path);
}

NavMeshFileRead readNavMeshBytes(const std::vector<unsigned char>& bytes, const NavMeshKey& key,
                                 const std::string& path) {
  const auto started = std::chrono::steady_clock::now();
  NavMeshFileRead r;
  auto refuse = [&](const std::string& why) {
    r.error = "navigation: the baked mesh " + path + " " + why;
    return r;
  };
  if (bytes.size() < sizeof kMagic + sizeof(std::uint64_t) || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return refuse("is not a navigation mesh file");
  const std::size_t body = bytes.size() - sizeof(std::uint64_t);
  std::uint64_t stored = 0;
  std::memcpy(&stored, bytes.data() + body, sizeof stored);
  Fnv1a sum;
  sum.add(bytes.data(), body);
  if (sum.value() != stored) return refuse("is damaged (its checksum does not match)");

  Reader in(bytes.data() + sizeof kMagic, body - sizeof kMagic);
  std::uint32_t version = 0;
  std::uint64_t hash = 0;
  std::string level;
  if (!in.get(version) || version != kVersion) return refuse("is of another version");
  if (!in.get(hash) || !in.text(level, 4096)) return refuse("is cut short");
  if (level != levelName(key.level) || hash != key.hash)
    return refuse("was made for other geometry or navigation settings than this level's");
  NavBuildSettings settings;
  NavBuildSettings::eachValue(settings, [&](auto& v) { in.get(v); });
  NavMeshStats stats;
  std::int32_t counts[4] = {};
  for (std::int32_t& n : counts) in.get(n);
  stats.polygons = counts[0];
  stats.vertices = counts[1];
  stats.gridWidth = counts[2];
  stats.gridHeight = counts[3];
  in.bytes(&stats.bounds.min.x, 3 * sizeof(float));
  in.bytes(&stats.bounds.max.x, 3 * sizeof(float));
  bool finite = true;
  NavBuildSettings::eachValue(settings, [&](auto& v) { finite = finite && std::isfinite(v); });
  for (int i = 0; i < 3; ++i)
    finite = finite && std::isfinite(stats.bounds.min[i]) && std::isfinite(stats.bounds.max[i]);
  if (!finite) return refuse("holds a number that is not finite");
  // The level's bounds size the box of a query for the nearest point anywhere.
  for (int i = 0; i < 3; ++i)
    if (!near(stats.bounds.min[i]) || !near(stats.bounds.max[i]) || stats.bounds.max[i] < stats.bounds.min[i])
      return refuse("holds impossible bounds");
  std::uint32_t tileSize = 0;
  if (!in.get(tileSize) || tileSize != in.left()) return refuse("is cut short");
  if (std::string bad = checkTile(in.here(), static_cast<int>(tileSize)); !bad.empty())
    return refuse("is refused: " + bad);
  {
    // A query for the nearest point anywhere spans the level's bounds; the tile must cover them,
    // or the query would walk far past the tile, place by place.
    dtMeshHeader h;
    std::memcpy(&h, in.here(), sizeof h);
    for (int i : {0, 2})
      if (stats.bounds.min[i] < h.bmin[i] - kSmallestTile || stats.bounds.max[i] > h.bmax[i] + kSmallestTile)
        return refuse("has bounds its tile does not cover");
  }

  auto* data = static_cast<unsigned char*>(dtAlloc(tileSize, DT_ALLOC_PERM));
  if (!data) return refuse("does not fit in memory");
  std::memcpy(data, in.here(), tileSize);
  std::unique_ptr<dtNavMesh, FreeNavMesh> nav(dtAllocNavMesh());
  if (!nav || dtStatusFailed(nav->init(data, static_cast<int>(tileSize), DT_TILE_FREE_DATA))) {
    dtFree(data);  // init takes the data only when it succeeds
    return refuse("is refused by Detour");
  }
  stats.buildMilliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  r.mesh = std::make_shared<NavMesh>(nav.release(), settings, stats);
  return r;
}

}  // namespace eng
