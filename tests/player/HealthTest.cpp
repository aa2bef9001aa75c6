// Health lost to blade hits, the health bar, and the death sequence.
#include "engine/Math.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Image.h"
#include "player/JoystickPlayerExample.h"
#include "tests/support/PlayerWorld.h"

using playertest::Options;
using playertest::PlayerWorld;

namespace {

// Builds the player's settings as a JSON fragment without a trailing comma, so a test can append
// more fields to it.
Options health(float anacan, int healthMiss) {
  Options o;
  o.player = "\"anacan\": " + std::to_string(anacan) + ", \"HealthMiss\": " + std::to_string(healthMiss);
  return o;
}

eng::ui::Image& bar(PlayerWorld& w) { return *w.object("/PlayerHud/Main/Health/Fill").component<eng::ui::Image>(); }

// What an enemy blade does when it reaches the player.
void bladeHit(JoystickPlayerExample& p) {
  // Damage comes first, so the death check sees the reduced health. With health already at 0 the
  // check still passes, so each further blade calls playerdie again.
  p.playerdamage();
  if (p.anacan <= 0) p.playerdie();
}

// Looks at root transforms only, so a corpse parented under another object would not be counted.
int corpses(PlayerWorld& w) {
  int n = 0;
  for (eng::Transform* r : w.scene().rootTransforms())
    if (r->gameObject().name == "PlayerCorpse") ++n;
  return n;
}

struct HitCase {
  const char* name;
  float anacan;
  int healthMiss, hits;
  // Expected health after all hits, not clamped to the bar's range.
  float left;
};

class Hits : public ::testing::TestWithParam<HitCase> {};

TEST_P(Hits, CostHealthMissEachAndTheBarFollows) {
  const HitCase& c = GetParam();
  PlayerWorld w(health(c.anacan, c.healthMiss));
  w.tick();
  EXPECT_FLOAT_EQ(bar(w).fill(), std::min(1.0f, c.anacan / 100.0f)) << "the bar shows the level's health";
  // Calls playerdamage directly, without the death check of bladeHit, so health can be seen below
  // zero: 20 - 30 leaves -10.
  for (int i = 0; i < c.hits; ++i) w.player().playerdamage();
  EXPECT_FLOAT_EQ(w.player().anacan, c.left) << c.name;
  // The fill stays within 0 to 1 while the health does not: -10 shows as 0, 130 as 1, and 25 as
  // 0.25.
  EXPECT_FLOAT_EQ(bar(w).fill(), std::clamp(c.left / 100.0f, 0.0f, 1.0f)) << c.name;
  EXPECT_EQ(w.audio->count("hurt"), c.hits) << "every hit plays the hurt sound, even a free one";
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Event, "damage"), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Table, Hits,
                         ::testing::Values(HitCase{"one_hit", 100, 10, 1, 90}, HitCase{"three_hits", 100, 25, 3, 25},
                                           HitCase{"free_hits", 100, 0, 2, 100},
                                           HitCase{"below_zero_is_not_clamped", 20, 30, 1, -10},
                                           HitCase{"above_a_full_bar", 150, 20, 1, 130}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Death, AtZeroTheDeathScreenShowsTwoSecondsLater) {
  // Two hits of 10 use up 20 health: the first leaves 10 and the second lands exactly on 0.
  PlayerWorld w(health(20, 10));
  w.ticks(5);
  bladeHit(w.player());
  EXPECT_TRUE(w.object("/Viking").activeSelf()) << "10 left";
  // Taken before the killing blow, as the reference for where the corpse must appear.
  const eng::Vec3 at = w.object("/Viking").transform().position();
  w.tick();
  bladeHit(w.player());  // exactly 0 kills
  EXPECT_FALSE(w.object("/Viking").activeSelf());
  EXPECT_FALSE(w.object("/PlayerHud/Main").activeSelf()) << "the HUD goes";
  EXPECT_FALSE(w.object("/Viking").component<eng::BoxCollider>()->enabled());
  EXPECT_EQ(corpses(w), 1);
  EXPECT_EQ(w.audio->count("death"), 1);
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Event, "death"), 1);
  for (eng::Transform* r : w.scene().rootTransforms())
    if (r->gameObject().name == "PlayerCorpse") {
      EXPECT_NEAR(glm::length(r->position() - at), 0.0f, 1e-4f) << "the corpse lies where the player fell";
      EXPECT_TRUE(r->gameObject().activeInHierarchy());
    }
  // At 0.02 s a tick, 95 ticks are 1.9 s, just short of the delay; the 10 below bring it to 2.1 s.
  // The player component has to stay enabled until then.
  w.ticks(95);
  EXPECT_FALSE(w.object("/PlayerHud/Dead").activeSelf());
  EXPECT_TRUE(w.player().enabled());
  w.ticks(10);
  EXPECT_TRUE(w.object("/PlayerHud/Dead").activeSelf());
  EXPECT_FALSE(w.player().enabled());
}

TEST(Death, SeveralKillingBlowsInOneStepKillOnce) {
  PlayerWorld w(health(10, 10));
  w.tick();
  // The first blade takes health from 10 to 0. The other two still reach both playerdamage and
  // playerdie, and neither may have a second effect.
  for (int blade = 0; blade < 3; ++blade) bladeHit(w.player());
  EXPECT_EQ(w.player().anacan, 0.0f) << "a fallen player takes no more hits";
  EXPECT_EQ(w.audio->count("hurt"), 1);
  EXPECT_EQ(corpses(w), 1);
  EXPECT_EQ(w.audio->count("death"), 1);
  EXPECT_EQ(w.scene().scheduler().pendingCalls(), 1u) << "one ikisaniye";
  // 110 ticks are 2.2 s, enough for the delayed call to run and leave the queue.
  w.ticks(110);
  EXPECT_EQ(w.scene().scheduler().pendingCalls(), 0u);
  EXPECT_TRUE(w.object("/PlayerHud/Dead").activeSelf());
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Event, "death"), 1);
}

TEST(Death, AMissingCorpseOrDeathScreenIsReportedNotFatal) {
  Options o = health(10, 10);
  // The leading comma continues the fragment returned by health().
  o.player += ", \"object\": null, \"deadnacanvas\": null, \"anaolumses\": null";
  PlayerWorld w(o);
  w.tick();
  bladeHit(w.player());
  w.ticks(110);
  // The delayed step still has to disable the player when there is no screen to show.
  EXPECT_FALSE(w.player().enabled());
  EXPECT_EQ(corpses(w), 0);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "deadnacanvas is not set"));
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Event, "death"), 1);
}

}  // namespace
