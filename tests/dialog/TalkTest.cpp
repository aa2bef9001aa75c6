// Conversations: the talk button wakes and beckons while the player stands near, opens the
// conversation, and the next button steps through it line by line; 0.2 s after the last line
// the level manager ends the level.
#include <gtest/gtest.h>

#include "dialog/Talk.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "flow/test.h"
#include "tests/support/SoldierWorld.h"

namespace {

using combattest::Options;
using combattest::SoldierWorld;

const char* const kButton = "/Konusma/Konus";
const char* const kBeckon = "/Konusma/Konus/Ifade";
const char* const kNext = "/Konusma/Panel/Sol/Ileri";
const char* const kTheirs = "/Konusma/Panel/Karsi";
const char* const kMine = "/Konusma/Panel/Sol/Biz";
// One unit short of the talker at z 10. His trigger sphere is centred one unit up with radius 2,
// so this spot lies about 1.41 from the centre, inside it; kFar is ten units off.
constexpr eng::Vec3 kNear{0, 0, 9};
constexpr eng::Vec3 kFar{0, 0, 0};

// Five lines in bizspeak against three in karsispeak. The opening uses up B0, so the first step
// pairs K0 with B1, and karsispeak runs out first: step 4 has B4 and no line to set against it.
// The expected steps below depend on these counts.
Options talker() {
  Options o;
  o.includes = R"("templates/dialog.json")";
  o.playerPosition = kFar;
  o.objects = R"({ "template": "Konusma" },
    { "name": "Yasli", "position": [0, 0, 10], "components": [
      { "type": "SphereCollider", "trigger": true, "radius": 2, "centre": [0, 1, 0] },
      { "type": "Talk", "talkbtn": "/Konusma/Konus", "DialogPanel": "/Konusma/Panel", "KonusCanvas": "/Konusma/Davet",
        "tst": "/Manager", "bizspeak": ["B0", "B1", "B2", "B3", "B4"], "karsispeak": ["K0", "K1", "K2"] } ] })";
  return o;
}

class Conversation : public ::testing::Test {
 protected:
  bool shown(SoldierWorld& w, const std::string& path) { return w.object(path).activeInHierarchy(); }
  bool usable(SoldierWorld& w) { return w.object(kButton).component<eng::ui::Button>()->interactable(); }
  std::string text(SoldierWorld& w, const std::string& path) {
    return w.object(path).component<eng::ui::Label>()->text();
  }
  eng::anim::ClipPlayer& beckoning(SoldierWorld& w) { return *w.object(kBeckon).component<eng::anim::ClipPlayer>(); }
  bool click(SoldierWorld& w, const std::string& path) { return w.scene().module<eng::ui::UiSystem>().click(path); }
  // Moving the player is not enough by itself: the ticks give the trigger time to notice him
  // before a check reads the button.
  void go(SoldierWorld& w, eng::Vec3 where) {
    w.placePlayer(where);
    w.ticks(2);
  }
};

TEST_F(Conversation, ThePlayerNearWakesTheButtonWhichBeckonsOnlyOnceItIsBound) {
  SoldierWorld w(talker());
  EXPECT_FALSE(usable(w));
  go(w, kNear);
  EXPECT_TRUE(usable(w)) << "in the first 2 s the button wakes";
  EXPECT_FALSE(shown(w, kBeckon)) << "but does not beckon yet";
  go(w, kFar);
  EXPECT_FALSE(usable(w));
  // Carries the level past its first 2 s while the player is away, so the next approach finds the
  // beckoning bound.
  w.run(2.0);

  go(w, kNear);
  EXPECT_TRUE(usable(w));
  EXPECT_TRUE(shown(w, kBeckon));
  EXPECT_TRUE(beckoning(w).isPlaying("ifade"));
  // Moves the clip off its start; without this the rewind check below would pass on a clip that
  // had never advanced.
  w.run(0.3);
  go(w, kFar);
  EXPECT_FALSE(usable(w));
  EXPECT_FALSE(shown(w, kBeckon));
  EXPECT_FLOAT_EQ(beckoning(w).time("ifade"), 0.0f) << "rewound";
  go(w, kNear);
  EXPECT_TRUE(shown(w, kBeckon));
  EXPECT_TRUE(beckoning(w).isPlaying("ifade"));
}

TEST_F(Conversation, ClickByClickToTheEndOfTheLevelAFifthOfASecondAfterTheLastLine) {
  SoldierWorld w(talker());
  w.run(2.0);
  go(w, kNear);
  ASSERT_TRUE(click(w, kButton));
  EXPECT_FALSE(shown(w, "/Konusma/Davet"));
  EXPECT_FALSE(shown(w, kBeckon));
  EXPECT_FALSE(usable(w));
  EXPECT_TRUE(shown(w, "/Konusma/Panel"));
  EXPECT_EQ(text(w, kMine), "B0");
  EXPECT_FALSE(shown(w, kTheirs));

  struct Step {
    const char* theirs;  // null: hidden
    const char* mine;
  };
  // The fifth row repeats B4: both lists are used up by then, so the last click leaves the text as
  // it was.
  const Step steps[] = {{"K0", "B1"}, {"K1", "B2"}, {"K2", "B3"}, {nullptr, "B4"}, {nullptr, "B4"}};
  for (std::size_t k = 0; k < std::size(steps); ++k) {
    SCOPED_TRACE(k + 1);
    ASSERT_TRUE(click(w, kNext));
    EXPECT_EQ(shown(w, kTheirs), steps[k].theirs != nullptr);
    if (steps[k].theirs) {
      EXPECT_EQ(text(w, kTheirs), steps[k].theirs);
    }
    EXPECT_EQ(text(w, kMine), steps[k].mine);
    EXPECT_FALSE(w.manager().won());
  }
  // No ticks pass between the clicks, so the wait counts from them: 0.18 s falls just short of
  // 0.2, and a further 0.04 s makes 0.22.
  w.run(0.18);
  EXPECT_FALSE(w.manager().won());
  w.run(0.04);
  EXPECT_TRUE(w.manager().won()) << "0.2 s after the last line";

  EXPECT_FALSE(shown(w, "/Konusma/Panel")) << "the conversation leaves the screen as the end-of-level panel shows";
  EXPECT_FALSE(shown(w, kButton));
  // A step past the end changes nothing.
  w.object("/Yasli").component<Talk>()->OnNextText();
  // The counter stops at five, the number of lines in bizspeak, and the text stays on B4.
  EXPECT_EQ(w.object("/Yasli").component<Talk>()->i, 5);
  EXPECT_EQ(text(w, kMine), "B4");
}

TEST_F(Conversation, OnceOpenedComingBackWakesTheButtonButNeverBeckons) {
  SoldierWorld w(talker());
  w.run(2.0);
  go(w, kNear);
  ASSERT_TRUE(click(w, kButton));
  ASSERT_TRUE(click(w, kNext));
  go(w, kFar);
  go(w, kNear);
  EXPECT_TRUE(usable(w));
  EXPECT_FALSE(shown(w, kBeckon));
  ASSERT_TRUE(click(w, kButton));
  // Reopening puts the first line back on screen without resetting the counter: one step was taken
  // before he left, so the next click is step 2 and shows B2, not B1.
  EXPECT_EQ(text(w, kMine), "B0") << "the opening line again";
  ASSERT_TRUE(click(w, kNext));
  EXPECT_EQ(text(w, kMine), "B2") << "the steps go on where they stood";
}

}  // namespace
