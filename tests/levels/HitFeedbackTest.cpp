// What a blow looks like, in a level as a player plays it: the game reports the struck soldier,
// the player's hurt and the kill to the drawing side, which flashes, reddens the edge and shakes.
#include <gtest/gtest.h>

#include "engine/render/HitFeedback.h"
#include "tests/support/LevelFixture.h"

namespace {

using leveltest::Levels;

TEST_F(Levels, AGuardStruckDownFlashesHurtsThePlayerAndShakesTheView) {
  eng::HitFeedback feedback;
  engine.setService<eng::HitFeedback>(&feedback);
  load(1);
  script("level1_strike.input");
  eng::GameObject& guard = object("/Askerler/Nobetci");
  bool flashed = false, hurt = false, shook = false;
  for (int step = 0; step < 700; ++step) {
    tick();
    const double now = engine.clock().realTime;
    flashed = flashed || feedback.flashOf(guard, now) > 0.0f;
    hurt = hurt || feedback.hurtEdge(now) > 0.0f;
    shook = shook || feedback.shakeOffset(now, eng::Quat(1.0f, 0.0f, 0.0f, 0.0f)) != eng::Vec3(0.0f);
  }
  engine.setService<eng::HitFeedback>(nullptr);
  EXPECT_TRUE(hurt) << "the guard's blade reached the player";
  EXPECT_TRUE(flashed) << "the player's blade reached the guard";
  EXPECT_TRUE(shook) << "the guard fell";
  EXPECT_FALSE(soldier("Nobetci").enabled() && soldier("Nobetci").health > 0) << "he is down";
}

}  // namespace
