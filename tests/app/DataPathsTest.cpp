// Where the programs look for the game's data: beside their own folder or its parents, or where
// the environment points.
#include "app/DataPaths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class DataFolder : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(testing::TempDir()) / ("datapaths-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "usr" / "bin");
    fs::create_directories(root_ / "build" / "app" / "desktop");
  }
  void TearDown() override { fs::remove_all(root_); }
  void makeData(const fs::path& at) { fs::create_directories(at / "share" / "warrior" / "levels"); }
  std::string at(const fs::path& p) const { return (root_ / p).string(); }
  fs::path root_;
};

TEST_F(DataFolder, InstalledBesideBinAndInTheBuildTreeAFewFoldersUp) {
  makeData(root_ / "usr");
  makeData(root_ / "build");
  EXPECT_EQ(app::findDataFolder(at("usr/bin"), nullptr), at("usr/share/warrior"));
  EXPECT_EQ(app::findDataFolder(at("build/app/desktop"), nullptr), at("build/share/warrior"));
}

TEST_F(DataFolder, TheEnvironmentWinsAndNothingFoundIsEmpty) {
  EXPECT_EQ(app::findDataFolder(at("usr/bin"), nullptr), "");
  EXPECT_EQ(app::findDataFolder(at("usr/bin"), ""), "");  // set but empty: as if unset
  EXPECT_EQ(app::findDataFolder(at("usr/bin"), "/elsewhere"), "/elsewhere");
  EXPECT_EQ(app::findDataFolder("", nullptr), "");
  // A share/warrior without levels is not the game's data.
  fs::create_directories(root_ / "usr" / "share" / "warrior");
  EXPECT_EQ(app::findDataFolder(at("usr/bin"), nullptr), "");
}

TEST_F(DataFolder, ALevelFolderWithItsOwnBuildTableIsItsOwnLevels) {
  fs::create_directories(root_ / "mine");
  std::ofstream(root_ / "mine" / "build.json") << "{}";
  EXPECT_EQ(app::levelsFolderFor(at("mine/a.json")), at("mine"));
}

// The package links its font to the system's; unpacked anywhere but / the links lead nowhere,
// and the system's own copy serves.
TEST_F(DataFolder, AFontThatCannotBeReadIsTakenFromTheSystemsFolder) {
  const fs::path data = root_ / "usr" / "share" / "warrior", system = root_ / "system-fonts";
  fs::create_directories(data / "fonts");
  fs::create_directories(system);
  EXPECT_EQ(app::findFontFolder(data.string(), system.string()), (data / "fonts").string()) << "none anywhere";
  fs::create_symlink("../../fonts/truetype/dejavu/DejaVuSans.ttf", data / "fonts" / "DejaVuSans.ttf");
  std::ofstream(system / "DejaVuSans.ttf") << "font";
  EXPECT_EQ(app::findFontFolder(data.string(), system.string()), system.string()) << "a link to nowhere";
  fs::remove(data / "fonts" / "DejaVuSans.ttf");
  std::ofstream(data / "fonts" / "DejaVuSans.ttf") << "font";
  EXPECT_EQ(app::findFontFolder(data.string(), system.string()), (data / "fonts").string()) << "its own first";
  EXPECT_EQ(app::findFontFolder("", system.string()), system.string()) << "no data folder";
}

}  // namespace
