// The legacy clip player: playing, queueing, stopping, rewinding and playing backwards.
#include "AnimFixture.h"

namespace {

using anim_test::World;

// "open" slides the bone "Arm" from x 0 to 10 over 1 s, with events at 0.2 (A) and 0.8 (B);
// "flash" turns it over 0.5 s; "pulse" loops.
const std::string kPanel = anim_test::level(
    R"({
    "open": { "length": 1, "tracks": [ { "path": "Arm", "position": [[0, [0, 0, 0]], [1, [10, 0, 0]]] } ],
              "events": [ { "time": 0.2, "call": "A" }, { "time": 0.8, "call": "B" } ] },
    "flash": { "length": 0.5, "tracks": [ { "path": "Arm", "rotation": [[0, [0, 0, 0]], [0.5, [0, 90, 0]]] } ] },
    "pulse": { "length": 0.5, "loop": true, "tracks": [ { "path": "Arm/Hand", "scale": [[0, [1, 1, 1]], [0.25, [2, 2, 2]], [0.5, [1, 1, 1]]] } ] } })",
    R"([ { "type": "Recorder" }, { "type": "ClipPlayer", "clip": "open", "clips": ["flash", "pulse"] } ])");

float armX(World& w) { return w.object("/Guy").transform().find("Arm")->localPosition().x; }

using Calls = std::vector<std::string>;

TEST(ClipPlayer, QueuedClipsPlayInTurnWithoutLosingTime) {
  World w;
  w.load(kPanel);
  auto& p = w.player("/Guy");
  p.queue("open");  // nothing plays: starts now
  p.queue("flash");
  w.run(0.5f, 0.1f);
  EXPECT_EQ(p.playing(), "open");
  EXPECT_NEAR(armX(w), 5.0f, 1e-4f);
  w.run(0.7f, 0.35f);  // "open" ends at 1.0, "flash" plays the remaining 0.2 s in the same frame
  EXPECT_EQ(p.playing(), "flash");
  EXPECT_NEAR(p.time("flash"), 0.2f, 1e-4f);
  EXPECT_EQ(p.time("open"), 0.0f);     // a finished clip starts over when played again
  EXPECT_NEAR(armX(w), 10.0f, 1e-4f);  // and leaves its last pose
  w.run(0.4f, 0.1f);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(w.recorder("/Guy").calls, (Calls{"A", "B"}));
}

TEST(ClipPlayer, AQueuedClipWaitsForALoopingOneForever) {
  World w;
  w.load(kPanel);
  auto& p = w.player("/Guy");
  p.play("pulse");
  p.queue("open");
  w.run(3.0f, 0.1f);
  EXPECT_EQ(p.playing(), "pulse");
  EXPECT_TRUE(w.recorder("/Guy").calls.empty());
}

TEST(ClipPlayer, PlaysBackwardsFromTheEnd) {
  World w;
  w.load(kPanel);
  auto& p = w.player("/Guy");
  p.play();  // the default clip
  w.run(1.2f, 0.1f);
  ASSERT_FALSE(p.isPlaying());
  ASSERT_NEAR(armX(w), 10.0f, 1e-4f);
  p.setSpeed("open", -1.0f);
  p.setTime("open", p.length("open"));
  p.play("open");
  w.run(0.5f, 0.1f);
  EXPECT_NEAR(armX(w), 5.0f, 1e-4f);
  EXPECT_NEAR(p.time("open"), 0.5f, 1e-4f);
  w.run(0.6f, 0.1f);  // passes 0.2 and stops at 0
  EXPECT_FALSE(p.isPlaying());
  EXPECT_NEAR(armX(w), 0.0f, 1e-4f);
  EXPECT_EQ(p.time("open"), 0.0f);
  EXPECT_EQ(w.recorder("/Guy").calls, (Calls{"A", "B", "B", "A"}));
  EXPECT_EQ(p.speed("open"), -1.0f);  // speed belongs to the clip and stays
}

TEST(ClipPlayer, StopRewindsAndHoldsThePose) {
  World w;
  w.load(kPanel);
  auto& p = w.player("/Guy");
  p.play("open");
  p.queue("flash");
  w.run(0.5f, 0.1f);
  EXPECT_TRUE(p.call("stop"));
  w.run(1.0f, 0.1f);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_EQ(p.time("open"), 0.0f);
  EXPECT_NEAR(armX(w), 5.0f, 1e-4f);  // the queue went with it: "flash" never played
  p.play("open");
  w.run(0.3f, 0.1f);
  EXPECT_NEAR(armX(w), 3.0f, 1e-4f);
}

TEST(ClipPlayer, RewindKeepsPlayingFromTheStart) {
  World w;
  w.load(kPanel);
  auto& p = w.player("/Guy");
  p.play("open");
  w.run(0.5f, 0.1f);
  p.rewind();
  EXPECT_TRUE(p.isPlaying("open"));
  w.run(0.3f, 0.1f);
  EXPECT_NEAR(armX(w), 3.0f, 1e-4f);
  EXPECT_EQ(w.recorder("/Guy").calls, (Calls{"A", "A"}));  // 0.2 passed again
}

TEST(ClipPlayer, PlayingAnotherClipStopsTheFirstAndDropsTheQueue) {
  World w;
  w.load(kPanel);
  auto& p = w.player("/Guy");
  p.play("open");
  p.queue("pulse");
  w.run(0.3f, 0.1f);
  p.play("flash");
  p.play("flash");  // already playing: goes on
  w.run(2.0f, 0.1f);
  EXPECT_FALSE(p.isPlaying());
  EXPECT_NEAR(armX(w), 3.0f, 1e-4f);
  EXPECT_NEAR(w.object("/Guy").transform().find("Arm")->localEulerAngles().y, 90.0f, 1e-3f);
}

TEST(ClipPlayer, UnknownClipNamesWarnAndChangeNothing) {
  World w;
  w.load(kPanel);
  auto& p = w.player("/Guy");
  p.play("open");
  p.play("opne");
  p.queue("opne");
  EXPECT_EQ(p.length("opne"), 0.0f);
  EXPECT_EQ(w.warnings("\"opne\""), 3);
  EXPECT_TRUE(p.isPlaying("open"));
}

TEST(ClipPlayer, PlaysOnStartWhenAsked) {
  World w;
  w.load(anim_test::level(
      R"({ "pulse": { "length": 0.5, "loop": true, "tracks": [ { "path": "Arm", "position": [[0, [0, 0, 0]], [0.5, [1, 0, 0]]] } ] } })",
      R"([ { "type": "ClipPlayer", "clip": "pulse", "playOnStart": true } ])"));
  w.run(0.6f, 0.1f);
  EXPECT_TRUE(w.player("/Guy").isPlaying("pulse"));
  EXPECT_NEAR(w.player("/Guy").time("pulse"), 0.1f, 1e-4f);
}

}  // namespace
