/*
 * Checks how a list of command-line words is turned into desktop options, without starting the
 * game or opening a window. Each case goes through one small helper, then looks at the filled
 * fields, at values worked out from several options, or at the refusal and its message. The
 * options object is reset before it is parsed into again, so that one command line can't colour
 * the next.
 */
#include <gtest/gtest.h>

#include "app/desktop/DesktopOptions.h"

namespace {

bool parse(std::vector<std::string> args, app::DesktopOptions& o, std::string& error) {
  return app::parseDesktopOptions(args, o, error);
}

TEST(DesktopOptions, ReadsEveryOption) {
  app::DesktopOptions o;
  std::string error;
  ASSERT_TRUE(parse({"levels/x.json", "--width",   "800",     "--height", "600",    "--phone", "--screenshot",
                     "a.png",         "--after",   "2.5",     "--prefs",  "p.db",   "--seed",  "7",
                     "--no-vsync",    "--overlay", "--input", "s.txt",    "--hold", "50"},
                    o, error))
      << error;
  EXPECT_EQ(o.levelFile, "levels/x.json");
  EXPECT_EQ(o.width, 800);
  EXPECT_EQ(o.height, 600);
  EXPECT_TRUE(o.phone);
  EXPECT_EQ(o.screenshotFile, "a.png");
  EXPECT_DOUBLE_EQ(*o.after, 2.5);
  EXPECT_EQ(o.prefsPath, "p.db");
  EXPECT_EQ(o.seed, 7u);
  EXPECT_FALSE(o.vsync);
  EXPECT_TRUE(o.overlay);
  EXPECT_EQ(o.inputFile, "s.txt");
  EXPECT_EQ(o.holdFrames, 50);
  // No --adverts was given here: the answer follows from the run being stepped.
  EXPECT_TRUE(o.standInAdverts()) << "a stepped run has the headless runner's stand-ins";
  // The assignment yields the same object, reset to its defaults, so this one expression clears
  // the earlier parse and passes the target for the new one.
  ASSERT_TRUE(parse({"--adverts", "none", "--input", "s.txt"}, o = {}, error)) << error;
  EXPECT_FALSE(o.standInAdverts());
  ASSERT_TRUE(parse({"--adverts", "local", "--verbose"}, o = {}, error)) << error;
  EXPECT_TRUE(o.standInAdverts());
  EXPECT_TRUE(o.verbose);
  ASSERT_TRUE(parse({}, o = {}, error)) << error;
  EXPECT_FALSE(o.standInAdverts()) << "a player's game offers no stand-in adverts";
}

TEST(DesktopOptions, DefaultsAndAScreenshotWithoutATime) {
  app::DesktopOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--screenshot", "a.png"}, o, error));
  EXPECT_EQ(o.width, 1280);
  EXPECT_EQ(o.height, 720);
  // An unset time would show as -1, a value the parser refuses, so it can't be mistaken for a real
  // one. A screenshot alone sets the time to 1 second.
  EXPECT_DOUBLE_EQ(o.after.value_or(-1), 1.0);
  EXPECT_TRUE(o.levelFile.empty());
  ASSERT_TRUE(parse({"--level", "3"}, o = {}, error));
  EXPECT_EQ(o.buildIndex, 3);
  EXPECT_FALSE(o.stepped());
  // A held frame is a moment of the game's own steps, the same on every machine.
  ASSERT_TRUE(parse({"--hold", "10"}, o = {}, error));
  EXPECT_DOUBLE_EQ(o.after.value_or(-1), 1.0);
  EXPECT_TRUE(o.stepped());
}

TEST(DesktopOptions, RefusesBadCommandLinesWithAReason) {
  // Covers a missing value, numbers out of range, text or a fraction where a whole number belongs,
  // unknown words, and two choices of level at once, whether two files or a file and an index.
  const std::vector<std::vector<std::string>> bad = {
      {"--width"},       {"--width", "10"}, {"--height", "big"},  {"--after", "-1"},
      {"--level", "x"},  {"--frobnicate"},  {"a.json", "b.json"}, {"a.json", "--level", "1"},
      {"--seed", "1.5"}, {"--hold", "0"},   {"--adverts", "real"}};
  for (const auto& args : bad) {
    // Fresh for each case, so a message found below comes from this refusal and not an earlier
    // one.
    app::DesktopOptions o;
    std::string error;
    EXPECT_FALSE(parse(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace
