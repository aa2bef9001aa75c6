/*
 * Checks that a navigation mesh written to disk reads back as the same mesh, that files which do
 * not fit are refused with a telling reason, and that the cache bakes and loads such files. The
 * tests work in a temporary folder with a freshly built mesh and its key. The refusal test patches
 * copies of a good file's bytes, renews the checksum where something else is to be refused, and
 * writes each copy back to be read. Meshes are compared by the bytes of their first Detour tile.
 */
#include <DetourNavMesh.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "NavFixture.h"
#include "engine/Log.h"
#include "engine/nav/Hash.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavQuery.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// A folder of this test's own, gone with it.
struct TempFolder {
  fs::path path;
  TempFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep tests running side by side out of each other's
    // folders.
    path = fs::temp_directory_path() /
           ("navmesh-" + std::string(test->name()) + "-" + std::to_string(static_cast<long>(getpid())));
    // Process ids come round again, so a run that crashed may have left a folder of this very
    // name.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempFolder() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return (path / name).string(); }
};

Bytes tileBytes(const eng::NavMesh& mesh) {
  const dtNavMesh& nav = mesh.detour();
  // Detour keeps a tile's header, vertices, polygons, links and detail in one block, so comparing
  // that block compares them all at once.
  const dtMeshTile* tile = nav.getTile(0);
  return Bytes(tile->data, tile->data + tile->dataSize);
}

Bytes readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const Bytes& b) {
  // The stream is a temporary: it empties the old file and is closed by the end of the statement,
  // so the bytes can be read back at once.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// The checksum at the end made good again, as someone forging a file would.
void reseal(Bytes& b) {
  eng::Fnv1a sum;
  // The last 8 bytes hold the sum of everything before them, so `b` must have at least 8.
  sum.add(b.data(), b.size() - 8);
  const std::uint64_t v = sum.value();
  std::memcpy(b.data() + b.size() - 8, &v, 8);
}

struct Built {
  std::shared_ptr<const eng::NavMesh> mesh;
  // The hash is picked by hand, not worked out from the geometry; the file is accepted when the
  // reader is given the same number.
  eng::NavMeshKey key{"levels/yard.json", 0x1234};
  Built() {
    const eng::NavBuildResult r = eng::buildNavMesh(nav_test::floorWithWall(), eng::NavBuildSettings{});
    // EXPECT, because ASSERT returns from its function and a constructor cannot do that.
    EXPECT_TRUE(r) << r.error;
    mesh = r.mesh;
  }
};

TEST(NavMeshFile, ABakedMeshLoadsAsTheMeshItWasBuiltAs) {
  TempFolder dir;
  Built built;
  const std::string path = dir.file(eng::navMeshFileName(built.key.level));
  EXPECT_EQ(eng::navMeshFileName(built.key.level), "yard.navmesh");
  ASSERT_EQ(eng::writeNavMeshFile(path, *built.mesh, built.key), "");

  // Found by the level's file name wherever the level is read from.
  const eng::NavMeshFileRead r = eng::readNavMeshFile(path, {"/elsewhere/yard.json", built.key.hash});
  ASSERT_TRUE(r.mesh) << r.error;
  EXPECT_EQ(tileBytes(*r.mesh), tileBytes(*built.mesh));
  EXPECT_EQ(r.mesh->settings(), built.mesh->settings());
  const eng::NavMeshStats& a = r.mesh->stats();
  const eng::NavMeshStats& b = built.mesh->stats();
  EXPECT_EQ(std::tie(a.polygons, a.vertices, a.gridWidth, a.gridHeight),
            std::tie(b.polygons, b.vertices, b.gridWidth, b.gridHeight));
  EXPECT_EQ(a.bounds.min, b.bounds.min);
  EXPECT_EQ(a.bounds.max, b.bounds.max);
  // Round the wall, the same way on both.
  const eng::NavPath there = eng::NavQuery(*r.mesh).path({-8, 0, -5}, {-8, 0, 5});
  const eng::NavPath here = eng::NavQuery(*built.mesh).path({-8, 0, -5}, {-8, 0, 5});
  EXPECT_TRUE(there.complete);
  // The points are compared exactly, with no tolerance: the same tile asked the same question
  // gives the same floats.
  EXPECT_EQ(there.points, here.points);
}

TEST(NavMeshFile, RefusesFilesThatAreDamagedForgedOrMadeForSomethingElse) {
  TempFolder dir;
  Built built;
  const std::string path = dir.file("yard.navmesh");
  ASSERT_EQ(eng::writeNavMeshFile(path, *built.mesh, built.key), "");
  const Bytes good = readBytes(path);
  // The file ends with the tile and then the 8-byte checksum, so the tile's start is counted back
  // from the end.
  const std::size_t tile = good.size() - 8 - tileBytes(*built.mesh).size();
  dtMeshHeader header;
  std::memcpy(&header, good.data() + tile, sizeof header);
  // Rounds up to a multiple of 4: 5 becomes 8, and 8 stays 8.
  auto align4 = [](std::size_t n) { return (n + 3) & ~std::size_t(3); };
  // A Detour tile holds its parts one after another, each padded to 4 bytes: header, vertices
  // (three floats, 12 bytes), polygons, links, detail meshes, detail vertices, detail triangles.
  // The offsets below add up the parts that come before.
  const std::size_t polys = tile + align4(sizeof(dtMeshHeader)) + align4(12u * std::size_t(header.vertCount));
  const std::size_t firstPolyVertex = polys + 4;  // past its first link
  const std::size_t detailTris = polys + align4(sizeof(dtPoly) * std::size_t(header.polyCount)) +
                                 align4(sizeof(dtLink) * std::size_t(header.maxLinkCount)) +
                                 align4(sizeof(dtPolyDetail) * std::size_t(header.detailMeshCount)) +
                                 align4(12u * std::size_t(header.detailVertCount));

  // `change` spoils a copy of the good file, and `reason` is text the reader's error must contain,
  // so a file refused on other grounds still fails the test.
  struct Case {
    const char* what;
    eng::NavMeshKey key;
    std::function<void(Bytes&)> change;
    const char* reason;
  };
  const Case cases[] = {
      {"other geometry or settings", {"yard.json", 0x9999}, [](Bytes&) {}, "other geometry or navigation settings"},
      {"another level", {"field.json", 0x1234}, [](Bytes&) {}, "other geometry or navigation settings"},
      {"cut short", built.key, [](Bytes& b) { b.resize(b.size() / 2); }, "damaged"},
      {"a byte flipped", built.key, [&](Bytes& b) { b[tile + 40] ^= 0x10; }, "damaged"},
      {"not ours", built.key,
       [](Bytes& b) {
         b.assign({'h', 'e', 'l', 'l', 'o'});
       },
       "not a navigation mesh"},
      {"another version", built.key,
       [](Bytes& b) {
         b[8] = 99;
         // With the checksum renewed, the changed byte is all that is left to refuse.
         reseal(b);
       },
       "another version"},
      {"a header promising more polygons than the tile holds", built.key,
       [&](Bytes& b) {
         dtMeshHeader h = header;
         // Both counts grow by the same 1000, so they do not fall out of step with each other;
         // only the tile's size contradicts them.
         h.polyCount += 1000;
         h.detailMeshCount += 1000;
         std::memcpy(b.data() + tile, &h, sizeof h);
         reseal(b);
       },
       "refused"},
      {"a polygon naming a vertex the tile does not have", built.key,
       [&](Bytes& b) {
         const unsigned short bad = 60000;
         std::memcpy(b.data() + firstPolyVertex, &bad, sizeof bad);
         reseal(b);
       },
       "refused"},
      {"detail triangles without a border (Detour would read through a null pointer)", built.key,
       [&](Bytes& b) {
         // A detail triangle is 4 bytes, three vertex numbers and then its edge flags, so the
         // flags are at offsets 3, 7, 11 and so on.
         for (int t = 0; t < header.detailTriCount; ++t) b[detailTris + 4 * std::size_t(t) + 3] = 0;
         reseal(b);
       },
       "refused"},
      {"a tile all but flat (a query would walk it place by place and hang the game)", built.key,
       [&](Bytes& b) {
         dtMeshHeader h = header;
         // Near -10 neighbouring floats are about 0.00000095 apart, so the maximum still ends up
         // just above the minimum: the tile is thin, not inside out.
         h.bmax[0] = h.bmin[0] + 1e-6f;
         std::memcpy(b.data() + tile, &h, sizeof h);
         reseal(b);
       },
       "too small"},
      {"level bounds far past the tile", built.key,
       [&](Bytes& b) {
         dtMeshHeader h = header;
         // The tile now claims a depth of 1.5 along z, while the level's bounds elsewhere in the
         // file stay as they were for the 20-deep floor.
         h.bmin[2] = h.bmax[2] - 1.5f;
         std::memcpy(b.data() + tile, &h, sizeof h);
         reseal(b);
       },
       "bounds its tile does not cover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the good bytes, so the changes do not pile up.
    Bytes bytes = good;
    c.change(bytes);
    writeBytes(path, bytes);
    const eng::NavMeshFileRead r = eng::readNavMeshFile(path, c.key);
    EXPECT_FALSE(r.mesh);
    // A file that is there but refused must not count as missing.
    EXPECT_FALSE(r.missing);
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
  const eng::NavMeshFileRead none = eng::readNavMeshFile(dir.file("none.navmesh"), built.key);
  EXPECT_TRUE(none.missing);
  EXPECT_FALSE(none.mesh);
}

TEST(NavMeshCache, BakesMeshesAndLoadsThemWhenTheKeyStillMatches) {
  TempFolder dir;
  Built built;
  // Declared before the caches that are given its address, so it outlives them.
  eng::Log log;
  {
    eng::NavMeshCache baking;
    baking.setBakedFolder(dir.path.string(), &log, true);
    baking.store(built.key, built.mesh);
  }
  ASSERT_TRUE(fs::exists(dir.file("yard.navmesh")));

  // A new cache, with nothing in memory from the one that baked, so the mesh can only come from
  // the file.
  eng::NavMeshCache cache;
  cache.setBakedFolder(dir.path.string(), &log);
  const std::shared_ptr<const eng::NavMesh> baked = cache.find(built.key);
  ASSERT_TRUE(baked);
  EXPECT_EQ(tileBytes(*baked), tileBytes(*built.mesh));
  // This compares pointers: `baked` is still held, so a second read of the file would give a mesh
  // at another address.
  EXPECT_EQ(cache.find(built.key), baked);  // read once, then kept in memory
  EXPECT_FALSE(log.contains(eng::LogLevel::Warning, "navigation"));

  // The level changed since the bake: built afresh, with a word; a level never baked, silently.
  EXPECT_EQ(cache.find({"yard.json", 0x9999}), nullptr);
  EXPECT_EQ(log.count(eng::LogLevel::Warning, "navigation: the baked mesh " + dir.file("yard.navmesh") +
                                                  " was made for other geometry or navigation settings than this "
                                                  "level's; building the mesh afresh"),
            1);
  EXPECT_EQ(cache.find({"field.json", 0x1234}), nullptr);
  EXPECT_EQ(cache.find({"", 0x1234}), nullptr);
  // Counts every warning whatever its text, so the never-baked level and the empty name above must
  // have added none.
  EXPECT_EQ(std::count_if(log.entries().begin(), log.entries().end(),
                          [](const eng::LogEntry& e) { return e.level == eng::LogLevel::Warning; }),
            1);
}

}  // namespace
