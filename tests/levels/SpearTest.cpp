// Spears thrown in the real levels with the R key, as a player throws them: the throw turns the
// player to his target, the spear flies home with the camera on it, and each of the three kill
// presentations runs its length before the HUD and then the attack button come back; the miss,
// the refusal, the stored count, the target list kept valid, and level 6's gate opened by a
// spear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/SaveKeys.h"
#include "player/Hipsmizrakalma.h"
#include "player/JoystickPlayerExample.h"
#include "player/mycamera.h"
#include "shop/Market.h"
#include "tests/support/LevelFixture.h"

namespace {

using Throw = SpearThrow::Phase;
using leveltest::kStep;

// What one throw showed, in seconds of game time.
struct Timeline {
  double press = -1, taken = -1, release = -1, hit = -1, hudBack = -1, buttonBack = -1, kill = -1, miss = -1;
  std::string cameraAnchor;  // the spear's child the camera rode
};

class Spears : public leveltest::Levels {
 protected:
  // The spears in hand, `count` of them, the first-run lesson done.
  void equip(int level, int count) {
    prefs->setInt(keys::CurrentWeapon, keys::weapon::Spears);
    prefs->setInt(keys::Mizrak, count);
    prefs->setString(keys::Tutorial, keys::TutorialDone);
    load(level);
    // Found now: during a flight the camera rides the spear, and its path with it.
    camera_ = &object("/Kamera");
    run(0.2);
  }
  void press() {
    input->input.beginTick();
    input->input.setKey(eng::input::Key::R, true);
    input->input.endEvents(kStep);
    engine.tick(kStep);
    input->input.beginTick();
    input->input.setKey(eng::input::Key::R, false);
    input->input.endEvents(kStep);
    engine.tick(kStep);
  }
  double now() { return scene().clock().time; }
  // A melee kill: the axe taken from the inventory, the soldier cut down, the spears back in hand.
  void meleeKill(BotClass& b) {
    Market& market = *player().market;
    market.HandSpawn(0);
    tick();
    cutDown(b);
    market.HandSpawn(2);
  }
  void aimAt(const std::string& name) {
    std::vector<eng::GameObject*>& hit = player().Hit;
    const auto it = std::find(hit.begin(), hit.end(), &object("/Askerler/" + name));
    ASSERT_NE(it, hit.end()) << name;
    player().spear.target = static_cast<int>(it - hit.begin());
  }
  eng::GameObject* target() {
    const std::vector<eng::GameObject*>& hit = player().Hit;
    const int id = player().spear.target;
    return id >= 0 && id < static_cast<int>(hit.size()) ? hit[static_cast<std::size_t>(id)] : nullptr;
  }
  eng::Transform& camera() { return camera_->transform(); }
  mycamera& orbit() { return *camera_->component<mycamera>(); }
  eng::ui::Button& attackButton() { return *object("/Savas/Vur").component<eng::ui::Button>(); }
  bool hud() { return shown("/PlayerHud/Main"); }
  int events(const std::string& kind) { return engine.log().count(eng::LogLevel::Event, kind); }

  // Presses R, forces the presentation, and follows the throw tick by tick until its end (or
  // its hit, or `limit` seconds), checking on the way what the camera rides.
  Timeline follow(int variant, bool untilHit = false, double limit = 12.0) {
    Timeline t;
    const int kills = events("kill");
    const std::size_t logFrom = engine.log().entries().size();
    t.press = now();
    press();
    // The throw drew its presentation; the test chooses it before the release reads it.
    player().spear.presentation = variant;
    const int anchor = variant == 2 ? 2 : 3;
    while (now() - t.press < limit) {
      tick();
      JoystickPlayerExample& p = player();
      if (t.taken < 0 && p.spear.phase != Throw::WoundUp) t.taken = now();
      if (t.release < 0 && p.spear.phase == Throw::Flying) {
        t.release = now();
        eng::Transform* spear = &p.spear.thrown.object->transform();
        t.cameraAnchor = spear->child(anchor)->gameObject().name;
        EXPECT_EQ(camera().parent(), spear);
        EXPECT_LT(glm::distance(camera().position(), spear->child(anchor)->position()), 1e-3f);
        // The spear leaves the hand towards its target, the view level with the horizon.
        const eng::Vec3 toTarget = glm::normalize(target()->transform().position() - spear->position());
        EXPECT_GT(glm::dot(glm::normalize(eng::Vec3(spear->forward().x, 0, spear->forward().z)),
                           glm::normalize(eng::Vec3(toTarget.x, 0, toTarget.z))),
                  0.99f);
        EXPECT_GT(camera().up().y, 0.95f);
        EXPECT_FALSE(orbit().enabled());
        EXPECT_FALSE(hud());
        EXPECT_FALSE(attackButton().interactable());
      }
      if (t.release >= 0 && t.hit < 0 && p.spear.phase == Throw::Flying && p.spear.thrown.object) {
        // Riding: the camera keeps its anchor all the way.
        eng::Transform* spear = &p.spear.thrown.object->transform();
        EXPECT_LT(glm::distance(camera().position(), spear->child(anchor)->position()), 1e-3f);
      }
      if (t.hit < 0 && player().spear.showingKill) t.hit = now();
      if (untilHit && t.hit >= 0) break;
      if (t.miss < 0 && t.release >= 0 && p.spear.phase == Throw::Settling && !player().spear.showingKill && t.hit < 0)
        t.miss = now();
      if (t.release >= 0 && t.hudBack < 0 && hud()) t.hudBack = now();
      if (t.release >= 0 && t.buttonBack < 0 && attackButton().interactable()) t.buttonBack = now();
      if (t.kill < 0 && events("kill") > kills) t.kill = now();
      if (t.buttonBack >= 0 && p.spear.phase == Throw::Ready) break;
    }
    for (std::size_t i = logFrom; i < engine.log().entries().size(); ++i)
      if (engine.log().entries()[i].text == "Bilinmeyen Nesne" && t.miss < 0) t.miss = engine.log().entries()[i].time;
    if (!untilHit && t.hit >= 0)
      std::printf(
          "spear timeline, presentation %d: press %.2f, taken +%.2f, release +%.2f (camera on %s), hit +%.2f, "
          "HUD back +%.2f, button back +%.2f, kill counted +%.2f\n",
          variant, t.press, t.taken - t.press, t.release - t.press, t.cameraAnchor.c_str(), t.hit - t.press,
          t.hudBack - t.press, t.buttonBack - t.press, t.kill - t.press);
    return t;
  }

  eng::GameObject* camera_ = nullptr;
};

struct Presentation {
  const char* name;
  int variant;
  double length;  // from the hit to the HUD back
  float pitch;
  const char* anchor;
  bool floats;
};

const Presentation kPresentations[] = {
    {"FallingFromBehind0", 0, 2.0, 1.0f, "KameraArka", false},
    {"FallingFromBehind1", 1, 2.0, 1.0f, "KameraArka", false},
    {"FloatingCircled", 2, 7.0, 0.27f, "KameraYan", true},
};

void PrintTo(const Presentation& p, std::ostream* os) { *os << p.name; }

class SpearKill : public Spears, public ::testing::WithParamInterface<Presentation> {};

TEST_P(SpearKill, RidesTheSpearHomeThenShowsTheKillForItsLengthAndHandsBack) {
  const Presentation& c = GetParam();
  equip(1, 3);
  JoystickPlayerExample& p = player();
  ASSERT_EQ(p.spear.spares.size(), 3u);
  ASSERT_TRUE(shown("/Viking/Rig/Hips/Spine/Chest/ArmR/ForearmR/HandR/HandSlot/MizrakEl/ElMizrak"));
  aimAt("Nobetci");
  BotClass& guard = soldier("Nobetci");
  const int gold = prefs->getInt(keys::Gold);
  const std::size_t targets = p.Hit.size();

  Timeline t;
  eng::Vec3 cameraAtHit{0.0f};
  {
    // Up to the hit: the throw, its aim at the guard, the release and the flight.
    t = follow(c.variant, /*untilHit=*/true);
    ASSERT_GE(t.hit, 0.0) << "the spear never reached the guard";
  }
  EXPECT_TRUE(engine.log().contains(eng::LogLevel::Warning, "Nobetci")) << "the aim names its target";
  // The player turned to face the guard.
  const eng::Vec3 toGuard = guard.transform().position() - p.transform().position();
  EXPECT_GT(glm::dot(glm::normalize(eng::Vec3(toGuard.x, 0, toGuard.z)), p.transform().forward()), 0.99f);
  EXPECT_EQ(t.cameraAnchor, c.anchor);
  EXPECT_NEAR(t.release - t.taken, 0.25, 0.021) << "the aim";
  EXPECT_LT(t.hit - t.release, 1.0) << "the flight";
  // One spear spent, stored at once.
  EXPECT_EQ(p.spear.spares.size(), 2u);
  EXPECT_EQ(Market::Mz_sayi, 2);
  EXPECT_EQ(prefs->getInt(keys::Mizrak), 2);
  EXPECT_EQ(p.market->Mizraktext->text(), "2");
  // The impact: the sound of its presentation, the guard dead, the camera off its spear.
  EXPECT_FLOAT_EQ(JoystickPlayerExample::MZBloodSound->pitch(), c.pitch);
  EXPECT_FLOAT_EQ(JoystickPlayerExample::MZBloodSound->volume(), 0.38f);
  EXPECT_FALSE(guard.living());
  tick();
  cameraAtHit = camera().position();
  EXPECT_EQ(camera().parent(), nullptr);

  // The presentation, then the HUD, then a second later the attack button and the kill.
  bool circled = false;
  double hudBack = -1, buttonBack = -1, kill = -1;
  const int kills = events("kill");
  while (now() - t.hit < c.length + 2.0) {
    if (hudBack < 0) {
      EXPECT_FALSE(orbit().enabled());
      circled = circled || glm::distance(camera().position(), cameraAtHit) > 0.05f;
    }
    tick();
    if (hudBack < 0 && hud()) hudBack = now();
    if (buttonBack < 0 && attackButton().interactable()) buttonBack = now();
    if (kill < 0 && events("kill") > kills) kill = now();
  }
  std::printf(
      "spear presentation %d: press %.2f, taken +%.2f, release +%.2f (camera on %s), hit +%.2f, HUD back +%.2f "
      "(%.2f after the hit), button back and kill counted +%.2f\n",
      c.variant, t.press, t.taken - t.press, t.release - t.press, t.cameraAnchor.c_str(), t.hit - t.press,
      hudBack - t.press, hudBack - t.hit, buttonBack - t.press);
  EXPECT_NEAR(hudBack - t.hit, c.length, 1e-3);
  EXPECT_NEAR(buttonBack - hudBack, 1.0, 1e-3);
  EXPECT_NEAR(kill, buttonBack, 1e-6);
  EXPECT_EQ(circled, c.floats) << "the floating kill circles the camera; the falling one holds it still";
  EXPECT_TRUE(orbit().enabled());
  EXPECT_EQ(p.spear.phase, Throw::Ready);
  EXPECT_FALSE(guard.enabled());
  EXPECT_EQ(prefs->getInt(keys::Gold), gold + 1);
  // The next target is drawn among the living.
  EXPECT_EQ(p.Hit.size(), targets - 1);
  ASSERT_NE(target(), nullptr);
  EXPECT_TRUE(target()->component<BotClass>()->living());
  EXPECT_EQ(BotClass::ListCountCont, static_cast<int>(targets - 1));
  EXPECT_FALSE(player().spear.showingKill || player().spear.awaitingSettlement || player().spear.settled ||
               player().spear.steered);
  // The hand spear showed again 1.3 s after the release, with spares left.
  EXPECT_TRUE(shown("/Viking/Rig/Hips/Spine/Chest/ArmR/ForearmR/HandR/HandSlot/MizrakEl/ElMizrak"));
}

INSTANTIATE_TEST_SUITE_P(Level1, SpearKill, ::testing::ValuesIn(kPresentations),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Spears, TheFallingKillCarriesTheBodyBackWhileItIsPushed) {
  equip(1, 1);
  aimAt("Nobetci");
  BotClass& guard = soldier("Nobetci");
  const eng::Vec3 back = -guard.transform().forward();
  const eng::Vec3 start = guard.transform().child(3)->position();
  press();
  player().spear.presentation = 0;
  while (!player().spear.showingKill && now() < 3.0) tick();
  ASSERT_TRUE(player().spear.showingKill);
  auto travelled = [&] { return glm::dot(guard.transform().child(3)->position() - start, back); };
  run(0.5);
  const float early = travelled();
  run(1.4);
  const float late = travelled();
  EXPECT_GT(early, 0.1f);
  EXPECT_GT(late, early + 0.3f) << "still pushed back after the first half second";
  run(5.0);
  const float settled = travelled();
  run(2.0);
  EXPECT_NEAR(travelled(), settled, 0.01f) << "frozen where it lies";
  std::printf("falling spear kill: the body travelled back %.2f after 0.5 s, %.2f after 1.9 s, %.2f at rest\n", early,
              late, settled);
}

TEST_F(Spears, AMissStopsAtTheBarnAndHandsTheViewBackASecondLater) {
  equip(1, 3);
  // Behind the barn from the guard.
  object("/Viking").transform().setPosition({8.0f, 0.0f, -11.0f});
  run(0.1);
  aimAt("Nobetci");
  const int kills = events("kill");
  const Timeline t = follow(0, false, 4.0);
  std::printf("spear miss: release +%.2f, stopped +%.2f, view back +%.2f (\"Bilinmeyen Nesne\" at +%.2f)\n",
              t.release - t.press, t.miss - t.press, t.hudBack - t.press, t.miss - t.press);
  ASSERT_GE(t.release, 0.0);
  EXPECT_LT(t.hit, 0.0) << "nobody was struck";
  EXPECT_TRUE(engine.log().contains(eng::LogLevel::Info, "Bilinmeyen Nesne"));
  EXPECT_GE(t.hudBack, 0.0);
  EXPECT_NEAR(t.hudBack, t.buttonBack, 1e-6);
  EXPECT_TRUE(orbit().enabled());
  EXPECT_EQ(camera().parent(), nullptr);
  EXPECT_EQ(events("kill"), kills);
  EXPECT_TRUE(soldier("Nobetci").living());
  // The spear lies where it stopped, and was spent all the same.
  EXPECT_TRUE(player().spear.thrown.body->kinematic);
  EXPECT_EQ(prefs->getInt(keys::Mizrak), 2);
  EXPECT_EQ(player().spear.phase, Throw::Ready);
}

TEST_F(Spears, ASeatedTargetIsCaughtAtItsLoweredHips) {
  equip(1, 3);
  aimAt("Oturan");
  const Timeline t = follow(0);
  EXPECT_GE(t.kill, 0.0);
  EXPECT_FALSE(soldier("Oturan").living());
}

TEST_F(Spears, ASpearNothingCatchesStopsAtTheTargetAndHandsBack) {
  equip(1, 3);
  aimAt("Nobetci");
  // A target without catch volumes on its hips.
  BotClass& guard = soldier("Nobetci");
  for (eng::Collider* c : {guard.HIPScol, guard.HIPScol1}) c->gameObject().setActive(false);
  const Timeline t = follow(0, false, 5.0);
  EXPECT_LT(t.hit, 0.0);
  EXPECT_GE(t.hudBack, 0.0);
  EXPECT_NEAR(t.hudBack - t.miss, 1.0, 0.021);
  EXPECT_TRUE(guard.living());
  EXPECT_EQ(player().spear.phase, Throw::Ready);
  EXPECT_TRUE(orbit().enabled());
}

TEST_F(Spears, WithoutASpareTheThrowIsRefusedForTwoSeconds) {
  equip(1, 0);
  EXPECT_TRUE(player().spear.spares.empty());
  press();
  EXPECT_TRUE(engine.log().contains(eng::LogLevel::Info, "ZUV"));
  eng::ui::Label& warning = *object("/PlayerHud/MizrakUyari").component<eng::ui::Label>();
  EXPECT_EQ(warning.text(), "Yetersiz\tMızrak!");
  const double shownAt = now();
  EXPECT_TRUE(shown("/PlayerHud/MizrakUyari"));
  EXPECT_FALSE(shown("/Viking/Rig/Hips/Spine/Chest/ArmR/ForearmR/HandR/HandSlot/MizrakEl/ElMizrak"));
  while (shown("/PlayerHud/MizrakUyari") && now() - shownAt < 3.0) tick();
  EXPECT_NEAR(now() - shownAt, 2.0, 0.021);
  EXPECT_TRUE(hud()) << "a refused throw hides nothing";
  EXPECT_TRUE(attackButton().interactable());
  EXPECT_EQ(player().spear.phase, Throw::Ready);
}

TEST_F(Spears, TheCountIsStoredAcrossAReopenAndTheLastSpearLeavesTheHandEmpty) {
  equip(1, 1);
  aimAt("Nobetci");
  const Timeline t = follow(0);
  ASSERT_GE(t.kill, 0.0);
  EXPECT_TRUE(player().spear.spares.empty());
  EXPECT_FALSE(shown("/Viking/Rig/Hips/Spine/Chest/ArmR/ForearmR/HandR/HandSlot/MizrakEl/ElMizrak"));
  reopenStore();
  EXPECT_EQ(prefs->getInt(keys::Mizrak), 0);
  prefs->setInt(keys::Mizrak, 2);
  reopenStore();
  load(1);
  camera_ = &object("/Kamera");
  run(0.2);
  EXPECT_EQ(player().spear.spares.size(), 2u);
  EXPECT_EQ(player().market->Mizraktext->text(), "2");
}

TEST_F(Spears, OneThrowAtATimeWhateverTheKeysAndButtonsSay) {
  equip(1, 3);
  aimAt("Nobetci");
  press();
  player().spear.presentation = 0;
  int warnings = 0;
  for (int i = 0; i < 60; ++i) {
    if (i % 7 == 0) press();  // R hammered through the wind-up and the flight
    else tick();
  }
  for (const eng::LogEntry& e : engine.log().entries())
    if (e.level == eng::LogLevel::Warning && e.text == "Nobetci") ++warnings;
  EXPECT_EQ(warnings, 1) << "one aim";
  EXPECT_EQ(player().spear.spares.size(), 2u);
  EXPECT_EQ(prefs->getInt(keys::Mizrak), 2);
  EXPECT_FALSE(engine.log().contains(eng::LogLevel::Info, "ZUV"));
}

TEST_F(Spears, MeleeKillsKeepTheTargetValid) {
  equip(1, 3);
  JoystickPlayerExample& p = player();
  aimAt("Oturan");
  // Another soldier falls: the same target stays designated.
  meleeKill(soldier("Konusan"));
  ASSERT_NE(target(), nullptr);
  EXPECT_EQ(target()->name, "Oturan");
  // The target itself falls: a living one is drawn.
  meleeKill(soldier("Oturan"));
  ASSERT_NE(target(), nullptr);
  EXPECT_TRUE(target()->component<BotClass>()->living());
  EXPECT_EQ(p.Hit.size(), 2u);
  const std::string next = target()->name;
  const Timeline t = follow(0);
  EXPECT_GE(t.kill, 0.0);
  EXPECT_FALSE(soldier(next).living()) << "the spear went for the target drawn after the melee kill";
}

TEST_F(Spears, AThrowWhoseTargetsAllFallIsGivenUpWithEverythingBack) {
  equip(1, 3);
  aimAt("Nobetci");
  player().Force = 0.2f;  // a slow spear, still on its way when the last target falls
  press();
  player().spear.presentation = 0;
  while (player().spear.phase != Throw::Flying && now() < 5.0) tick();
  ASSERT_EQ(player().spear.phase, Throw::Flying);
  // Every target dies by other hands while the spear is on its way.
  for (BotClass* b : soldiers()) meleeKill(*b);
  EXPECT_EQ(player().spear.phase, Throw::Ready);
  EXPECT_TRUE(hud());
  EXPECT_TRUE(attackButton().interactable());
  EXPECT_TRUE(orbit().enabled());
  EXPECT_EQ(camera().parent(), nullptr);
  EXPECT_FALSE(player().spear.steered);
  EXPECT_EQ(BotClass::ListCountCont, 0);
}

TEST_F(Spears, TheSpearsInHandBeforeAnyThrowAreSafeToChooseAgain) {
  equip(1, 3);
  Market& market = *player().market;
  ASSERT_EQ(player().spear.thrown.object, nullptr);
  market.HandSpawn(2);
  run(0.1);
  EXPECT_TRUE(Market::elspawnmz);
  EXPECT_EQ(player().spear.thrown.object, nullptr);
  EXPECT_EQ(player().spear.spares.size(), 3u);
  aimAt("Nobetci");
  EXPECT_GE(follow(0).kill, 0.0);
}

TEST_F(Spears, ACorpsesHipsNeverCatchASecondKill) {
  equip(1, 3);
  aimAt("Nobetci");
  ASSERT_GE(follow(0).kill, 0.0);
  // The next spear flies at another target; on its way it touches the guard's corpse.
  aimAt("Oturan");
  press();
  player().spear.presentation = 0;
  while (player().spear.phase != Throw::Flying && now() < 30.0) tick();
  ASSERT_EQ(player().spear.phase, Throw::Flying);
  const int deaths = events("death");
  eng::Collider& spear = *player().spear.thrown.object->component<eng::Collider>();
  for (const char* hip : {"HipCatchL", "HipCatchR"})
    object("/Askerler/Nobetci/" + std::string(hip)).component<Hipsmizrakalma>()->onTriggerEnter(spear);
  EXPECT_FALSE(player().spear.awaitingSettlement);
  EXPECT_EQ(player().spear.phase, Throw::Flying);
  EXPECT_EQ(events("death"), deaths);
}

TEST_F(Spears, NothingOfAThrowReachesTheNextScene) {
  equip(1, 3);
  aimAt("Nobetci");
  follow(2, /*untilHit=*/true);
  ASSERT_TRUE(player().spear.showingKill);
  load(2);
  camera_ = &object("/Kamera");
  EXPECT_FALSE(player().spear.showingKill || player().spear.awaitingSettlement || player().spear.settled ||
               player().spear.steered);
  EXPECT_EQ(player().spear.thrown.body, nullptr);
  const std::size_t from = engine.log().entries().size();
  run(1.0);
  EXPECT_EQ(complaints(from), std::vector<std::string>{});
  EXPECT_TRUE(orbit().enabled());
}

TEST_F(Spears, Level6IsWonBySpearingTheLastOfTheFirstWave) {
  equip(6, 3);
  JoystickPlayerExample& p = player();
  p.HealthMiss = 0;  // the guards strike; this test is about the gate
  ASSERT_EQ(p.Hit.size(), 4u);
  // Three of the first wave fall to the axe; the gate stays shut.
  for (const char* name : {"Nobetci2", "Devriye1", "Devriye2"}) meleeKill(soldier(name));
  EXPECT_EQ(events("wave"), 0);
  ASSERT_EQ(p.Hit.size(), 1u);
  ASSERT_EQ(target()->name, "Nobetci1");
  const Timeline t = follow(0);
  ASSERT_GE(t.hit, 0.0);
  double wave = -1;
  for (const eng::LogEntry& e : engine.log().entries())
    if (e.level == eng::LogLevel::Event && e.kind == "wave") wave = e.time;
  std::printf("level 6: the last first-wave target speared at %.2f, the gate opened at %.2f\n", t.hit, wave);
  EXPECT_NEAR(wave - t.hit, 2.0, 1e-3) << "through the spear's follow-up, when its presentation ends";
  EXPECT_EQ(p.Hit.size(), 8u);
  EXPECT_EQ(BotClass::ListCountCont, 8);
  // The second wave falls too, and the level is won.
  for (BotClass* b : soldiers())
    if (b->living()) meleeKill(*b);
  run(1.5);
  EXPECT_TRUE(engine.log().contains(eng::LogLevel::Event, "12/12"));
  EXPECT_TRUE(shown("/Gorev/GorevPanel"));
}

// Where the dead may lie: inside the level's solid world (its ground, walls, trees, furniture),
// never above its highest point nor out past its edges.
struct WorldBox {
  eng::Vec3 low{1e9f}, high{-1e9f};
};

WorldBox solidWorld(eng::Scene& scene) {
  WorldBox box;
  const eng::Transform& soldiers = scene.findByPath("/Askerler")->transform();
  const eng::Transform& player = scene.findByPath("/Viking")->transform();
  for (const eng::Collider* c : scene.findComponents<eng::Collider>()) {
    const eng::Transform& t = c->gameObject().transform();
    if (c->trigger || !c->enabled() || t.isChildOf(soldiers) || t.isChildOf(player)) continue;
    if (const eng::Body* b = c->body(); b && !b->kinematic) continue;
    std::vector<eng::Vec3> verts;
    std::vector<int> indices;
    c->appendTriangles(verts, indices);
    for (const eng::Vec3& v : verts) {
      box.low = glm::min(box.low, v);
      box.high = glm::max(box.high, v);
    }
  }
  return box;
}

class Bodies : public Spears, public ::testing::WithParamInterface<int> {};

// Every soldier of a level is killed, the first two by spears (a falling and a floating
// presentation) and the rest by the axe. From the first death to long after the last, no body
// of the dead rises above the level's highest point or leaves its ground; in the end every
// corpse lies frozen and every cup has come down.
TEST_P(Bodies, StayInsideTheLevelAndComeToRest) {
  const int level = GetParam();
  equip(level, 2);
  JoystickPlayerExample& p = player();
  p.HealthMiss = 0;  // this test is about the dead
  const WorldBox world = solidWorld(scene());
  ASSERT_GT(world.high.y, 1.0f);
  float highest = -1e9f, farthestOut = 0.0f;
  std::string worst;
  afterTick = [&] {
    for (BotClass* b : scene().findComponents<BotClass>(true)) {
      if (b->living()) continue;
      for (const eng::Body* bone : b->rigidbodys) {
        const eng::Vec3 at = bone->transform().position();
        if (at.y > highest) highest = at.y;
        const eng::Vec3 out = glm::max(world.low - at, at - world.high);
        const float past = std::max({out.x, out.z, world.low.y - 0.5f - at.y, 0.0f});
        if (past > farthestOut) farthestOut = past;
        if ((at.y > world.high.y || past > 0.0f) && worst.empty())
          worst = bone->gameObject().path() + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
                  std::to_string(at.z) + ") at " + std::to_string(now()) + " s";
      }
    }
  };

  // Two spears, thrown from the start at the first targets; one that misses leaves its target
  // to the axe.
  int speared = 0;
  for (int variant : {0, 2}) {
    if (p.Hit.empty()) break;
    player().spear.target = 0;
    press();
    player().spear.presentation = variant;
    for (int i = 0; i < 300 && !player().spear.showingKill; ++i) tick();
    speared += player().spear.showingKill;
    run(variant == 2 ? 9.0 : 4.0);
  }
  EXPECT_EQ(speared, 2) << "both spears were to kill";
  // Then the axe, wave after wave, until nobody stands.
  for (int round = 0; round < 3; ++round)
    for (BotClass* b : soldiers())
      if (b->living() && b->gameObject().compareTag("mogollar")) {
        meleeKill(*b);
        run(0.3);
      }
  for (BotClass* b : soldiers()) EXPECT_FALSE(b->living()) << b->gameObject().name;
  run(8.0);
  std::printf(
      "level %d: %d speared, the dead rose to %.2f (the level's highest point %.2f), %.2f past its edges at most\n",
      level, speared, highest, world.high.y, farthestOut);
  EXPECT_LE(highest, world.high.y) << worst;
  EXPECT_EQ(farthestOut, 0.0f) << worst;
  for (BotClass* b : soldiers()) {
    for (const eng::Body* bone : b->rigidbodys) {
      // His bones; a cup he let go of lies on its own.
      if (bone != b->m_rigidbody && bone->gameObject().activeInHierarchy() &&
          bone->transform().isChildOf(b->transform())) {
        EXPECT_TRUE(bone->kinematic) << bone->gameObject().path() << " still moves";
      }
    }
    if (b->Bardak && b->Bardak->gameObject().activeInHierarchy()) {
      EXPECT_LT(b->Bardak->position().y, 0.6f) << b->Bardak->gameObject().path() << " hangs in the air";
      if (const eng::Body* cup = b->Bardak->gameObject().component<eng::Body>()) {
        EXPECT_LT(glm::length(cup->velocity()), 0.05f) << b->Bardak->gameObject().path() << " still moves";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Bodies, ::testing::Range(1, 7),
                         [](const auto& i) { return "Level" + std::to_string(i.param); });

}  // namespace
