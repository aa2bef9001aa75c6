// Errors inside a level's shared assets name the file and JSON path where the asset was written,
// also when it came from an included file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"

namespace {

struct Palette {
  std::string colour;
};

}  // namespace

// Reads a palette from the name of an asset rather than from an inline value. The specialisation
// stands before Painter because reflecting the palette field needs it.
template <> struct eng::FieldCodec<Palette> {
  static bool load(Palette& v, const Json& j, LoadContext& ctx) {
    // A value that is not a string, or names no known asset, fails here, while the path still
    // points at the field that holds the name.
    const Json* asset = j.is_string() ? ctx.asset(j.get<std::string>()) : nullptr;
    if (!asset) return ctx.fail("the name of an asset");
    // From here on errors are placed in the asset's own file. The result is kept so that leave()
    // is called only to match an enterAsset() that succeeded.
    const bool entered = ctx.enterAsset(j.get<std::string>());
    ctx.push("colour");
    // The key is tested first, since indexing a const JSON object with a missing key is undefined.
    const bool ok = asset->contains("colour") && FieldCodec<std::string>::load(v.colour, (*asset)["colour"], ctx);
    // On failure "colour" is still on the path when fail() runs, so a missing key and a wrong
    // value are both reported at the colour itself.
    if (ok) ctx.pop();
    else ctx.fail("a colour name");
    if (entered) ctx.leave();
    return ok;
  }
};

namespace {

struct Painter : eng::Component {
  Palette palette;
  static void reflect(eng::TypeBuilder<Painter>& t) { t.field("palette", &Painter::palette); }
};

struct AssetFixture : testing::Test {
  eng::Engine engine;
  // The process id keeps test runs going on at the same time out of each other's folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("warrior_asset_origin_test_" + std::to_string(::getpid()));
  AssetFixture() {
    engine.types().add<Painter>("Painter");
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates" / "palettes.json")
        << R"({"assets": {"red": {"colour": "red"}, "broken": {"colour": 7}}})";
  }
  eng::LoadResult load(const std::string& palette) {
    const std::string level =
        R"({"include": ["templates/palettes.json"], "assets": {"blue": {"colour": "blue"}, "bad": {}},
      "objects": [{"name": "P", "components": [{"type": "Painter", "palette": ")" +
        palette + R"("}]}]})";
    // The level is passed as text and never written; its path only gives includes a folder to
    // start from and errors a file to name.
    return eng::LevelLoader(engine).loadText(level, (dir / "level.json").string());
  }
};

TEST_F(AssetFixture, ReadsAssetsOfTheLevelAndOfIncludedFiles) {
  for (const char* name : {"blue", "red"}) {
    auto r = load(name);
    ASSERT_TRUE(r) << r.error.message();
    EXPECT_EQ(r.scene->findByPath("/P")->component<Painter>()->palette.colour, name);
  }
}

TEST_F(AssetFixture, ErrorsInsideAnAssetPointAtItsOwnFileAndPath) {
  auto included = load("broken");
  ASSERT_FALSE(included);
  EXPECT_EQ(std::filesystem::path(included.error.file), (dir / "templates" / "palettes.json").lexically_normal());
  EXPECT_EQ(included.error.path, "/assets/broken/colour");

  auto local = load("bad");
  ASSERT_FALSE(local);
  EXPECT_EQ(std::filesystem::path(local.error.file), dir / "level.json");
  EXPECT_EQ(local.error.path, "/assets/bad/colour");
}

TEST(AssetOrigin, UnknownAssetEntersNothing) {
  eng::Engine engine;
  auto scene = engine.makeScene("s");
  eng::LoadContext ctx(engine, *scene, "f.json");
  ctx.push("here");
  EXPECT_FALSE(ctx.enterAsset("nothing"));
  EXPECT_EQ(ctx.path(), "/here");
}

}  // namespace
