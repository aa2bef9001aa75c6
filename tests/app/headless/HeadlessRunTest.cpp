// Runs the headless runner as a player of the build would: a process, its output and exit code.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ChildRun.h"

namespace {

using testsupport::Outcome;

Outcome run(const std::string& args, const std::string& before = "") {
  return testsupport::runCommand(before + std::string(GAME_HEADLESS) + " " + args);
}

const std::string kSample = std::string(WARRIOR_SOURCE_DIR) + "/levels/sample.json";

TEST(HeadlessRun, RunsTheSampleSceneForTheGivenGameTime) {
  const Outcome r = run(kSample + " --seconds 1 --prefs /dev/null/none --quiet");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("end 50 physics steps"), std::string::npos) << r.out;
}

// From any working folder: the runner finds its data beside itself, not in the working folder.
TEST(HeadlessRun, RunsABuildIndexFromAnotherFolderAndTellsItsVersion) {
  const Outcome r = run("--level 1 --seconds 0.5 --quiet --prefs /dev/null/none", "cd / && ");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("scene 1 "), std::string::npos) << r.out;
  const Outcome v = run("--version");
  EXPECT_EQ(v.code, 0) << v.out;
  EXPECT_EQ(v.out.rfind("warrior-headless ", 0), 0u) << v.out;
  EXPECT_NE(v.out.find(" (commit "), std::string::npos) << v.out;
}

TEST(HeadlessRun, SameSeedSameOutput) {
  // A store of its own: the shared one may be in use by another game, which each run would say.
  const Outcome a = run(kSample + " --seconds 2 --seed 5 --quiet --prefs /dev/null/none");
  const Outcome b = run(kSample + " --seconds 2 --seed 5 --quiet --prefs /dev/null/none");
  EXPECT_EQ(a.out, b.out);
}

TEST(HeadlessRun, RefusesABadLevelWithItsReason) {
  const std::string bad = testing::TempDir() + "/broken_level.json";
  std::ofstream(bad) << R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})";
  const Outcome r = run(bad);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("/objects/0/components/0/type"), std::string::npos) << r.out;
  const Outcome missing = run("/nonexistent/level.json");
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.out.find("cannot be opened"), std::string::npos) << missing.out;
}

TEST(HeadlessRun, AClickAtTimeZeroFindsTheSceneCreated) {
  // The grant adds to the gold the level manager read from the store at its creation; a click
  // reaching it before that would count from 0 and write over the stored gold.
  const std::string dir = testing::TempDir() + "/click_at_zero_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/grant.input") << "0 click /AnaMenu/AltinPaketleri/Altin1000\n";
  const std::string args =
      "--level 0 --seconds 0.1 --quiet --prefs " + dir + "/prefs.sqlite --input " + dir + "/grant.input";
  const std::string root = std::string("cd ") + WARRIOR_SOURCE_DIR + " && ";
  const Outcome first = run(args, root);
  EXPECT_NE(first.out.find("gold 1000"), std::string::npos) << first.out;
  const Outcome second = run(args, root);
  EXPECT_NE(second.out.find("gold 2000"), std::string::npos) << second.out;
}

TEST(HeadlessRun, InputScriptThatIsNotAFileIsRefused) {
  const Outcome folder = run(kSample + " --input " + testing::TempDir() + " --prefs /dev/null/none");
  EXPECT_EQ(folder.code, 2);
  EXPECT_NE(folder.out.find("is a folder, not a file"), std::string::npos) << folder.out;
  const Outcome device = run(kSample + " --input /dev/zero --prefs /dev/null/none");
  EXPECT_EQ(device.code, 2);
  EXPECT_NE(device.out.find("is not a regular file"), std::string::npos) << device.out;
}

TEST(HeadlessRun, ABakedMeshThatCannotBeWrittenFailsTheBake) {
  // A folder where the first level's mesh goes: the mesh cannot replace it.
  const std::filesystem::path dir = testing::TempDir() + "/bake_blocked_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "level1.navmesh" / "kept");
  const Outcome r = run("--bake-navmesh " + dir.string(), std::string("cd ") + WARRIOR_SOURCE_DIR + " && ");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("could not write"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::is_directory(dir / "level1.navmesh" / "kept"));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "level2.navmesh")) << "the other levels are baked";
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_NE(entry.path().extension(), ".part") << entry.path();
  std::filesystem::remove_all(dir);
}

// A data folder whose build table is missing, or lists nothing, bakes nothing: a failure.
TEST(HeadlessRun, ABakeWithNoLevelsToBakeFails) {
  const std::filesystem::path data = testing::TempDir() + "/bake_nothing_" + std::to_string(::getpid());
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data / "levels");
  for (const char* table : {"", R"({"scenes": []})"}) {
    SCOPED_TRACE(*table ? "an empty build table" : "no build table");
    if (*table) std::ofstream(data / "levels" / "build.json") << table;
    const Outcome r = run("--bake-navmesh " + (data / "baked").string(), "WARRIOR_DATA_DIR=" + data.string() + " ");
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("no levels to bake"), std::string::npos) << r.out;
  }
  std::filesystem::remove_all(data);
}

TEST(HeadlessRun, AClickPathWithANulIsWarnedAboutWhole) {
  const std::string script = testing::TempDir() + "/nul_click_" + std::to_string(::getpid()) + ".input";
  {
    const char line[] = "0 click /Nowhere\0Hidden/Button\n";
    std::ofstream(script) << std::string(line, sizeof line - 1);
  }
  const Outcome r = run(kSample + " --seconds 0.1 --prefs /dev/null/none --input " + script);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("/Nowhere\\0Hidden/Button"), std::string::npos) << r.out;
  std::filesystem::remove(script);
}

TEST(HeadlessRun, BadCommandLineExitsWithUsage) {
  const Outcome r = run("--seconds");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("usage: game-headless"), std::string::npos);
  EXPECT_EQ(run("--help").code, 0);
}

}  // namespace
