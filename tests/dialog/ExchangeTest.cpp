// The level-exit exchange: entering the character's sphere holds the player with the opening
// line; the two buttons step through the lines by the order of the clicks; three agreements
// win the quest-success panel 2 s after the closing line, any refusal turns the linked patrol
// on the player, at once or after the closing line.
#include <gtest/gtest.h>

#include "combat/BotClass.h"
#include "dialog/GameDialog2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiSystem.h"
#include "player/JoystickPlayerExample.h"
#include "tests/support/SoldierWorld.h"

namespace {

using combattest::Options;
using combattest::SoldierWorld;

const char* const kPanel = "/CikisDiyalogu/Panel";
const char* const kYes = "/CikisDiyalogu/Panel/Evet";
const char* const kNo = "/CikisDiyalogu/Panel/Hayir";
const char* const kSuccess = "/CikisDiyalogu/Basari";
// The keeper's sphere has radius 2 around z 10, so z 9 is one unit from its axis and the origin is
// ten units away.
constexpr eng::Vec3 kInside{0, 0, 9};
constexpr eng::Vec3 kOutside{0, 0, 0};

// `gameDialog` is pasted in as raw JSON, so a path brings its own quotes and "null" becomes a JSON
// null, leaving the exchange with no patrol to wake.
Options exchange(int buildIndex = 2, const std::string& gameDialog = R"("/Basi")") {
  Options o;
  o.includes = R"("templates/dialog.json")";
  o.buildIndex = buildIndex;
  o.playerPosition = kOutside;
  // The keeper's patrol waits with its dialog switched off: only a refusal wakes it.
  o.soldiers = R"({ "template": "Soldier", "name": "Basi", "position": [6, 0, 14], "components": [
      { "type": "BotClass", "enabled": false, "Target": "/Viking", "JPE": "/Viking", "maincamera": "/Camera", "MaxDistance": 10 },
      { "type": "GameDialog", "enabled": false, "Player": "/Viking", "Devriyeler": ["/Basi", "/Er"] } ] }, )" +
               combattest::soldier("Er", {7, 0, 14}, R"("enabled": false)");
  // Each line is its list's letter and its index, so a label's text tells which list and which
  // entry is being shown.
  o.objects = R"({ "template": "CikisDiyalogu" },
    { "name": "Bekci", "position": [0, 0, 10], "components": [
      { "type": "SphereCollider", "trigger": true, "radius": 2, "centre": [0, 1, 0] },
      { "type": "GameDialog2", "gameDialog": )" +
              gameDialog + R"(, "DialogPanel": "/CikisDiyalogu/Panel", "AnaYaziPanel": "/CikisDiyalogu/Basari",
        "baslik": "Köprü Açık", "aciklama": "Bekçi yolu açtı.",
        "EnemyAnswer": ["S0", "S1", "S2", "S3", "S4", "S5"],
        "ButonEvet": ["E0", "E1", "E2", "E3"], "ButonHayir": ["H0", "H1", "H2", "H3"] } ] })";
  return o;
}

class Exchange : public ::testing::Test {
 protected:
  std::string text(SoldierWorld& w, const std::string& path) {
    return w.object(path).componentInChildren<eng::ui::Label>(true)->text();
  }
  bool shown(SoldierWorld& w, const std::string& path) { return w.object(path).activeInHierarchy(); }
  bool click(SoldierWorld& w, const std::string& path) { return w.scene().module<eng::ui::UiSystem>().click(path); }
  // Moving the player is not enough by itself; the steps that follow let the sphere notice him and
  // open the panel.
  void walkIn(SoldierWorld& w) {
    w.placePlayer(kInside);
    w.ticks(2);
  }
  // True only when both behaviours run. They start switched off, so this tells a woken patrol from
  // one left at peace.
  bool patrolAwake(SoldierWorld& w) { return w.soldier("Basi").enabled() && w.soldier("Er").enabled(); }
};

TEST_F(Exchange, EnteringHoldsThePlayerWithTheOpeningLine) {
  SoldierWorld w(exchange());
  EXPECT_FALSE(shown(w, kPanel));
  walkIn(w);
  EXPECT_TRUE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_TRUE(shown(w, kPanel));
  EXPECT_EQ(text(w, kPanel + std::string("/Soz")), "S0");
  EXPECT_EQ(text(w, kYes), "E0");
  EXPECT_EQ(text(w, kNo), "H0");
}

TEST_F(Exchange, TheClicksOrderTheLinesAndTheOutcome) {
  enum class End { Success, RefusedAtOnce, RefusedAfterPause };
  struct Case {
    const char* clicks;              // 'y' the first button, 'n' the second
    std::vector<std::string> lines;  // the line shown after each click ("" once the panel is gone)
    End end;
  };
  // A refusal at S0 or S1 ends things at once, while one at S2 leads to S4 for a last choice:
  // agreeing there shows S5 and refusing closes the panel. Either way the patrol wakes, so "yyny"
  // ends badly despite its three agreements; only "yyy", by way of S3, succeeds.
  const Case cases[] = {
      {"yyy", {"S1", "S2", "S3"}, End::Success},
      {"n", {""}, End::RefusedAtOnce},
      {"yn", {"S1", ""}, End::RefusedAtOnce},
      {"yyny", {"S1", "S2", "S4", "S5"}, End::RefusedAfterPause},
      {"yynn", {"S1", "S2", "S4", ""}, End::RefusedAtOnce},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    // A new world for each case, because a finished exchange never opens again.
    SoldierWorld w(exchange());
    walkIn(w);
    // Runs to the string's terminating zero, so `lines` needs one entry for each click.
    for (std::size_t k = 0; c.clicks[k]; ++k) {
      ASSERT_TRUE(click(w, c.clicks[k] == 'y' ? kYes : kNo)) << "click " << k;
      w.ticks();
      // A hidden panel is compared as an empty string, so an early end is checked by the same line
      // as a change of text.
      EXPECT_EQ(shown(w, kPanel) ? text(w, kPanel + std::string("/Soz")) : "", c.lines[k]) << "click " << k;
    }
    if (c.end != End::RefusedAtOnce) {
      // The closing line, with both buttons dead, for the pause.
      EXPECT_EQ(text(w, kYes), "----");
      EXPECT_EQ(text(w, kNo), "----");
      EXPECT_FALSE(click(w, kYes));
      EXPECT_FALSE(click(w, kNo));
      // The two runs bracket the 2 s pause: after about 1.9 s the panel must still hold the
      // player, and 0.2 s later it must be gone.
      w.run(1.9);
      EXPECT_TRUE(shown(w, kPanel));
      EXPECT_TRUE(JoystickPlayerExample::gamedialogjoys);
      w.run(0.2);
    }
    EXPECT_FALSE(shown(w, kPanel));
    EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
    // The outcomes exclude each other: success shows the panel and leaves the patrol asleep, and
    // both kinds of refusal do the reverse.
    EXPECT_EQ(shown(w, kSuccess), c.end == End::Success);
    EXPECT_EQ(patrolAwake(w), c.end != End::Success);

    // Never again, whatever the player does.
    w.placePlayer(kOutside);
    // He has to be seen outside first, so that walking in is a fresh entry into the sphere and not
    // a continued stay.
    w.ticks(2);
    walkIn(w);
    EXPECT_FALSE(shown(w, kPanel));
    EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  }
}

TEST_F(Exchange, TheSuccessButtonNamesTheNextBuildIndex) {
  // Two indices show that the label is worked out from the level's own: 2 must give 3 on the
  // button and 5 must give 6.
  for (const int index : {2, 5}) {
    SCOPED_TRACE(index);
    SoldierWorld w(exchange(index));
    walkIn(w);
    // No step runs between the clicks, so each one has to advance the exchange at once for the
    // third to reach the closing line.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(click(w, kYes));
    w.run(2.1);
    ASSERT_TRUE(shown(w, kSuccess));
    EXPECT_EQ(text(w, kSuccess + std::string("/Baslik")), "Köprü Açık");
    EXPECT_EQ(text(w, kSuccess + std::string("/Aciklama")), "Bekçi yolu açtı.");
    EXPECT_TRUE(shown(w, kSuccess + std::string("/Sonraki")));
    EXPECT_EQ(text(w, kSuccess + std::string("/Sonraki")), std::to_string(index + 1) + "\t.BÖLÜM");
    EXPECT_EQ(w.object("/Bekci").component<GameDialog2>()->index, index + 1);
  }
}

TEST_F(Exchange, ComingBackShowsTheOpeningTextsButTheExchangeGoesOnWhereItStood) {
  SoldierWorld w(exchange());
  walkIn(w);
  ASSERT_TRUE(click(w, kYes));
  w.placePlayer(kOutside);
  // Lets the sphere register that he left, which hides the panel and frees him with the exchange
  // still unfinished.
  w.ticks(2);
  EXPECT_FALSE(shown(w, kPanel));
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys) << "leaving the sphere lets him go";
  walkIn(w);
  EXPECT_EQ(text(w, kPanel + std::string("/Soz")), "S0");
  EXPECT_EQ(text(w, kYes), "E0");
  // One agreement came before he left, so this is the second and must show S2 although the panel
  // went back to S0. If each entry hooked the buttons up again, a single click would move more
  // than one step.
  ASSERT_TRUE(click(w, kYes));
  EXPECT_EQ(text(w, kPanel + std::string("/Soz")), "S2") << "one click, one step, however often he came in";
}

TEST_F(Exchange, ARefusalWithNoPatrolToHandOverStillLetsThePlayerGo) {
  SoldierWorld w(exchange(2, "null"));
  walkIn(w);
  ASSERT_TRUE(click(w, kNo));
  // Checked without a step in between: the click itself must close the panel and free the player,
  // even with nobody to hand over to.
  EXPECT_FALSE(shown(w, kPanel));
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
}

}  // namespace
