// Runs the desktop program as a player would, under a virtual X display with Mesa's software
// OpenGL, and looks at the screenshot it saves.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/ChildRun.h"
#include "tests/support/Digests.h"

namespace {

using testsupport::digestsOf;
using testsupport::firstParting;

using testsupport::Outcome;

Outcome shell(const std::string& cmd) { return testsupport::runCommand(cmd); }

// No sound card in tests: the program must carry on silently.
// The game's log goes to a state folder of the tests' own.
const std::string kState = testing::TempDir() + "/desktop_state";
const std::string kEnv = "SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 XDG_STATE_HOME=" + kState + " ";
const std::string kGame = GAME_DESKTOP;
const std::string kSample = std::string(WARRIOR_SOURCE_DIR) + "/levels/sample.json";

// Where xvfb-run starts looking for a free display: apart for each test process, since runs
// that start together and look from the same number can both take it, and one then fails.
std::string xvfbRun() { return "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 800) + " "; }

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

Outcome runUnderXvfb(const std::string& args) {
  return shell(kEnv + "timeout 180 " + xvfbRun() + "-s '-screen 0 1280x720x24' " + kGame + " " + args);
}

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  std::array<int, 3> at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

bool loadPng(const std::string& file, Image& out) {
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &out.width, &out.height, &channels, 3);
  if (!data) return false;
  out.rgb.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
  stbi_image_free(data);
  return true;
}

// One run checks everything, so parallel test runs start one virtual display at a time.
TEST(DesktopScreenshot, TheSampleSceneIsDrawn) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string file = testing::TempDir() + "/desktop_sample.png";
  std::remove(file.c_str());
  const Outcome run = runUnderXvfb(kSample + " --width 640 --height 360 --screenshot " + file + " --after 0.5");
  ASSERT_EQ(run.code, 0) << run.out;
  Image image;
  ASSERT_TRUE(loadPng(file, image)) << "no readable PNG at " << file << "\n" << run.out;
  // Frame times are reported for people to read, not checked against a number.
  EXPECT_NE(run.out.find("mean frame time"), std::string::npos) << run.out;
  std::printf("%s", run.out.c_str());

  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 360);

  std::set<int> colours;
  for (int y = 0; y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2) {
      const auto c = image.at(x, y);
      colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
    }
  EXPECT_GT(colours.size(), 50u) << "blank or nearly single-coloured";

  // The sample camera's sky is #8fb8e0; the floor is green and lit.
  const auto sky = image.at(image.width / 2, 2);
  EXPECT_NEAR(sky[0], 0x8f, 2);
  EXPECT_NEAR(sky[1], 0xb8, 2);
  EXPECT_NEAR(sky[2], 0xe0, 2);
  const auto floor = image.at(image.width / 2, image.height - 3);
  EXPECT_GT(floor[1], floor[0]);
  EXPECT_GT(floor[1], floor[2]);

  // The figure's red tunic stands in the centre of the view.
  int red = 0;
  for (int y = image.height * 2 / 5; y < image.height * 7 / 10; ++y)
    for (int x = image.width * 2 / 5; x < image.width * 3 / 5; ++x) {
      const auto c = image.at(x, y);
      if (c[0] > c[1] + 40 && c[0] > c[2] + 40) ++red;
    }
  EXPECT_GT(red, 50) << "no figure in the middle";

  // The caption panel, top centre (440 x 56 reference units 16 below the top edge, half size at
  // 640 x 360): a dark panel with white text and a run of yellow rich text in it.
  int dark = 0, white = 0, yellow = 0;
  for (int y = 8; y < 36; ++y)
    for (int x = 210; x < 430; ++x) {
      const auto c = image.at(x, y);
      if (std::max({c[0], c[1], c[2]}) < 90) ++dark;
      if (std::min({c[0], c[1], c[2]}) > 200) ++white;
      if (c[0] > 190 && c[1] > 150 && c[2] < 120) ++yellow;
    }
  EXPECT_GT(dark, 1500) << "no caption panel";
  EXPECT_GT(white, 30) << "no caption text";
  EXPECT_GT(yellow, 15) << "no coloured rich text";
}

std::string readFile(const std::string& file) {
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A game played on the desktop (from the main menu into level 1, in a window that is not the
// headless screen's size) is recorded by step; played again headless, and again on the desktop,
// it gives the same state at every step.
TEST(DesktopReplay, ARecordedGameReplaysHeadlessStepForStep) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string dir = testing::TempDir() + "/desktop_replay_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string rec = dir + "/game.input";
  const std::string script = std::string(WARRIOR_SOURCE_DIR) + "/tests/app/desktop/replay.input";
  const std::string cd = "cd " + std::string(WARRIOR_SOURCE_DIR) + " && ";

  const Outcome played = runUnderXvfb("--width 960 --height 540 --input " + script + " --record " + rec +
                                      " --digest 1 --after 6 --prefs " + dir + "/played.sqlite");
  ASSERT_EQ(played.code, 0) << played.out;
  const std::string recording = readFile(rec);
  EXPECT_NE(recording.find("@0 screen 960 540"), std::string::npos) << recording;
  EXPECT_NE(recording.find("click /AnaMenu/YeniOyun"), std::string::npos) << recording;
  EXPECT_NE(recording.find("keydown R"), std::string::npos) << recording;
  const auto desktop = digestsOf(played.out);
  ASSERT_EQ(desktop.size(), 300u) << played.out;

  const Outcome headless = shell(cd + GAME_HEADLESS + " --level 0 --input " + rec +
                                 " --digest 1 --seconds 6 --quiet --prefs " + dir + "/headless.sqlite");
  ASSERT_EQ(headless.code, 0) << headless.out;
  EXPECT_NE(headless.out.find("scene 1 "), std::string::npos) << headless.out;
  EXPECT_EQ(firstParting(desktop, digestsOf(headless.out)), -1) << headless.out;

  // Held at its last step and drawn again, the game does not move on.
  const Outcome again = runUnderXvfb("--width 960 --height 540 --input " + rec +
                                     " --digest 1 --after 6 --hold 3 --prefs " + dir + "/again.sqlite");
  ASSERT_EQ(again.code, 0) << again.out;
  EXPECT_EQ(firstParting(desktop, digestsOf(again.out)), -1) << again.out;
  EXPECT_NE(again.out.find("held step 300, 3 frames"), std::string::npos) << again.out;
}

// A pad through SDL's game-controller API (a virtual one, SDL's virtual joystick) plays the game
// alone, from the main menu through level 1's lesson to the first kill: its d-pad and A work the
// menu and the panels, A the lesson's "Kılıcı Al" on the HUD, B the advert, its sticks and
// buttons walk, turn, draw, strike and pause. What reached the game is recorded, and the
// recording replays headless to the same game step for step.
TEST(DesktopPad, APadAloneGoesFromTheMenuThroughTheLessonToAKillAndReplaysHeadless) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const std::string dir = testing::TempDir() + "/desktop_pad_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string rec = dir + "/pad.rec";
  const std::string script = std::string(WARRIOR_SOURCE_DIR) + "/tests/app/desktop/pad.input";
  const Outcome played =
      runUnderXvfb("--level 0 --width 960 --height 540 --virtual-pad --input " + script + " --record " + rec +
                   " --digest 1 --after 24 --verbose --prefs " + dir + "/played.sqlite");
  ASSERT_EQ(played.code, 0) << played.out;
  EXPECT_NE(played.out.find("gamepad plugged in: Virtual pad"), std::string::npos) << played.out;
  for (const char* event : {"scene 1 ", "panel quest", "weapon 30", "tutorial done", "kill 1/4", "pause on"})
    EXPECT_NE(played.out.find(event), std::string::npos) << event << "\n" << played.out;
  const std::string recording = readFile(rec);
  for (const char* line : {"pad connect", "pad down a", "advert close", "pad down rb", "pad down y", "pad stick left 1",
                           "pad stick right -0.", "pad down x", "pad down start"})
    EXPECT_NE(recording.find(line), std::string::npos) << line << "\n" << recording;
  // Nothing but the pad: no key, click or touch reached the game.
  for (const char* other : {"key ", "click ", "mouse down", "touch "})
    EXPECT_EQ(recording.find(other), std::string::npos) << other << "\n" << recording;

  const Outcome headless = shell(std::string(GAME_HEADLESS) + " --level 0 --input " + rec +
                                 " --digest 1 --seconds 24 --quiet --prefs " + dir + "/headless.sqlite");
  ASSERT_EQ(headless.code, 0) << headless.out;
  EXPECT_EQ(firstParting(digestsOf(played.out), digestsOf(headless.out)), -1) << headless.out;
  EXPECT_NE(headless.out.find("kill 1/4"), std::string::npos) << headless.out;
  std::filesystem::remove_all(dir);
}

TEST(DesktopRun, RefusesABadLevelBeforeOpeningAWindow) {
  const std::string bad = testing::TempDir() + "/desktop_broken_level.json";
  std::ofstream(bad) << R"({"objects": [{"name": "A", "components": [{"type": "Shape", "kind": "cone"}]}]})";
  const Outcome r = shell(kEnv + kGame + " " + bad);
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("/objects/0/components/0/kind"), std::string::npos) << r.out;
}

TEST(DesktopRun, WithoutOpenGLItSaysSoAndExits) {
  // SDL's dummy video driver has no OpenGL at all.
  const Outcome r = shell(kEnv + "SDL_VIDEODRIVER=dummy " + kGame + " " + kSample + " --after 0");
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_NE(r.out.find("OpenGL"), std::string::npos) << r.out;
}

// The developer log's warnings are for the log file; the console shows errors only, unless
// asked for more.
TEST(DesktopRun, WarningsGoToTheLogFileAndTheConsoleOnlyWithVerbose) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  // A state folder of this test's own: other runs rotate the shared one's files.
  const std::string dir = testing::TempDir() + "/desktop_log_" + std::to_string(::getpid());
  std::filesystem::remove_all(dir);
  const auto play = [&](const std::string& more, const char* store) {
    return shell(kEnv + "XDG_STATE_HOME=" + dir + " timeout 180 " + xvfbRun() + "-s '-screen 0 1280x720x24' " + kGame +
                 " --level 0 --after 0.2 --prefs " + dir + "/" + store + more);
  };
  const Outcome quiet = play("", "a.sqlite");
  ASSERT_EQ(quiet.code, 0) << quiet.out;
  EXPECT_EQ(quiet.out.find("Haskey"), std::string::npos) << quiet.out;
  EXPECT_EQ(quiet.out.find("scene 0"), std::string::npos) << quiet.out;
  const std::string logged = readFile(dir + "/warrior/warrior.log");
  EXPECT_NE(logged.find("warning: Haskey Okunmadı!"), std::string::npos) << logged;
  EXPECT_NE(logged.find("scene 0 Ana Menü"), std::string::npos) << logged;
  const Outcome verbose = play(" --verbose", "b.sqlite");
  ASSERT_EQ(verbose.code, 0) << verbose.out;
  EXPECT_NE(verbose.out.find("warning: Haskey Okunmadı!"), std::string::npos) << verbose.out;
  EXPECT_NE(readFile(dir + "/warrior/warrior.1.log").find("Haskey"), std::string::npos) << "the run before";
  std::filesystem::remove_all(dir);
}

TEST(DesktopRun, WithoutADisplayItSaysWhatIsMissingAndExits) {
  const Outcome r = shell(kEnv + "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 " + kGame + " " +
                          kSample + " --after 5");
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_NE(r.out.find("game: no display: neither DISPLAY nor WAYLAND_DISPLAY is set"), std::string::npos) << r.out;
}

TEST(DesktopRun, AWriteThatFailsIsAFailure) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  // Both runs on one virtual display; each prints its own exit code.
  const std::string game = kGame + " " + kSample + " --prefs " + testing::TempDir() + "/desktop_full_disk.sqlite ";
  const Outcome r = shell(kEnv + "timeout 180 " + xvfbRun() + "-s '-screen 0 1280x720x24' sh -c '" + game +
                          "--screenshot /dev/full; echo \"picture exit $?\"; " + game +
                          "--record /dev/full --after 0.1; echo \"recording exit $?\"'");
  EXPECT_NE(r.out.find("game: screenshot failed: could not write '/dev/full'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("picture exit 1"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("game: saved"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the recording /dev/full could not be written"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("recording exit 1"), std::string::npos) << r.out;
}

TEST(DesktopRun, BadCommandLineExitsWithUsage) {
  const Outcome r = shell(kGame + " --width");
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("usage: game"), std::string::npos) << r.out;
  EXPECT_EQ(shell(kGame + " --help").code, 0);
}

}  // namespace
