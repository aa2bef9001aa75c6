// What the player controller gathers and publishes at creation, what it leaves behind when
// its scene goes, the templates' rig, and the sample level walking and orbiting.
#include <fstream>
#include <sstream>

#include "combat/BotClass.h"
#include "engine/LevelLoader.h"
#include "engine/anim/StateMachine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "flow/test.h"
#include "player/JoystickPlayerExample.h"
#include "player/mycamera.h"
#include "tests/support/PlayerWorld.h"

using eng::Vec3;
using playertest::Options;
using playertest::PlayerWorld;

namespace {

// Builds one soldier as JSON text for Options::objects. The tag is always written; with bot false
// the components array is left out, so the object is tagged as a soldier but carries no BotClass.
std::string soldier(const std::string& name, bool bot = true, bool active = true) {
  return R"({"name": ")" + name + R"(", "tag": "mogollar", "active": )" + (active ? "true" : "false") +
         (bot ? R"(, "components": [{"type": "BotClass"}]})" : "}");
}

TEST(Creation, GathersTheEnemiesAndPublishesTheBlackboard) {
  Options o;
  // Four soldiers, each for a different rule: A is complete, B has no BotClass, Away is inactive,
  // and C sits below Camp, so the search has to go deeper than the top level. Hit should then be
  // A, B, C and PatrolEtki only A and C.
  o.objects = soldier("A") + ", " + soldier("B", false) + ", " + soldier("Away", true, false) + ", " +
              R"({"name": "Camp", "children": [)" + soldier("C") + "]}";
  PlayerWorld w(o);
  w.tick();
  JoystickPlayerExample& p = w.player();
  ASSERT_EQ(p.Hit.size(), 3u) << "active soldiers only";
  EXPECT_EQ(p.Hit[0]->name, "A");
  EXPECT_EQ(p.Hit[1]->name, "B");
  EXPECT_EQ(p.Hit[2]->name, "C");
  ASSERT_EQ(p.PatrolEtki.size(), 2u) << "a soldier without behaviour is a spear target only";
  // The two lists don't share indices: B takes a place in Hit but none in PatrolEtki, so C is
  // number 2 in one and number 1 in the other. An index into one must not be used on the other.
  EXPECT_EQ(&p.PatrolEtki[1]->gameObject(), p.Hit[2]);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "/B has no BotClass"));
  // Both counts follow Hit and not PatrolEtki, so B is counted although it has no behaviour.
  EXPECT_EQ(test::MaxEnemy, 3);
  EXPECT_EQ(BotClass::ListCountCont, 3);
  // The target is drawn at random, so only its range can be checked: a valid index into the three
  // entries of Hit.
  EXPECT_GE(p.spear.target, 0);
  EXPECT_LT(p.spear.target, 3);
  EXPECT_EQ(JoystickPlayerExample::staticCamera, &w.camera());
  EXPECT_EQ(p.mycameras, &w.camera());
  EXPECT_EQ(JoystickPlayerExample::Anacanvas_MZ, &w.object("/PlayerHud/Main"));
  EXPECT_EQ(JoystickPlayerExample::MZBloodSound, w.object("/Viking/HurtSound").component<eng::SoundEmitter>());
  EXPECT_NE(p.aanim, nullptr);
  EXPECT_NE(p.charactercontroller, nullptr);
  EXPECT_NE(p.boxCollider, nullptr);
  EXPECT_NE(p.animasyonlar, nullptr);
}

TEST(Creation, TheSixthLevelWinsAtTwelveAndAnEmptyLevelAtNone) {
  {
    Options o;
    // One active soldier would by itself give a count of 1, so 12 can only come from the level6
    // reference. Wave is inactive, which shows that the reference counts even while its object is
    // off.
    o.objects = soldier("A") + ", " + R"({"name": "Wave", "active": false})";
    o.player = R"("level6": ["/Wave"])";
    PlayerWorld w(o);
    w.tick();
    EXPECT_EQ(test::MaxEnemy, 12);
  }
  PlayerWorld w;
  w.tick();
  EXPECT_TRUE(w.player().Hit.empty());
  // With no soldiers the target is still 0, which is not a valid index here: Hit is empty, and
  // code using the target has to check that first.
  EXPECT_EQ(w.player().spear.target, 0);
  EXPECT_EQ(test::MaxEnemy, 0);
  EXPECT_EQ(BotClass::ListCountCont, 0);
}

TEST(Creation, TheSpearTargetIsDrawnFromTheScenesRandomSource) {
  Options o;
  for (int i = 0; i < 8; ++i) o.objects += (i ? ", " : "") + soldier("S" + std::to_string(i));
  int first = -1;
  bool differs = false;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    PlayerWorld w;
    // The seed must be set before the tick in which the new scene's controller makes its draw. The
    // level is therefore loaded again after seeding and replaces the one PlayerWorld came with.
    w.engine.setSeed(seed);
    eng::LoadResult r = eng::LevelLoader(w.engine).loadText(playertest::levelText(o),
                                                            std::string(WARRIOR_SOURCE_DIR) + "/levels/x.json");
    ASSERT_TRUE(r) << r.error.message();
    w.engine.setScene(std::move(r.scene));
    w.tick();
    // A target is never negative, so -1 marks that no seed has been tried yet. The seeds are
    // fixed, so the outcome doesn't vary from run to run.
    if (first < 0) first = w.player().spear.target;
    differs = differs || w.player().spear.target != first;
  }
  EXPECT_TRUE(differs) << "six seeds, eight targets: not always the same one";
}

TEST(SceneEnd, TheBlackboardLetsGoOfTheScene) {
  PlayerWorld w;
  w.tick();
  // Makes sure the pointer was set in the first place; otherwise the null checks below would pass
  // without any clearing.
  ASSERT_NE(JoystickPlayerExample::staticCamera, nullptr);
  w.engine.setScene(w.engine.makeScene("next"));
  w.tick();
  EXPECT_EQ(JoystickPlayerExample::Anacanvas_MZ, nullptr);
  EXPECT_EQ(JoystickPlayerExample::staticCamera, nullptr);
  EXPECT_EQ(JoystickPlayerExample::MZBloodSound, nullptr);
}

TEST(Templates, ThePlayersPivotBoneIsChildThreeOfChildThree) {
  PlayerWorld w;
  eng::Transform& viking = w.object("/Viking").transform();
  // The bone is reached by position and not by name, so adding or reordering children ahead of it
  // in the template would silently select another one. The name check below catches that.
  ASSERT_NE(viking.child(3), nullptr);
  ASSERT_NE(viking.child(3)->child(3), nullptr);
  EXPECT_EQ(viking.child(3)->child(3)->gameObject().name, "Hips");
  EXPECT_EQ(w.object("/Viking").tag, "viking");
  EXPECT_NE(viking.find("Rig/Hips/Spine/Chest/ArmR/ForearmR/HandR/HandSlot"), nullptr);
}

TEST(Templates, ThePlayersBoxIsAHitVolumeNotLevelGeometry) {
  PlayerWorld w;
  w.tick();
  const eng::BoxCollider* box = w.player().boxCollider;
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->trigger) << "blades and spears meet it; walkers and the navigation mesh do not";
  for (const eng::Collider* c : w.scene().module<eng::PhysicsWorld>().staticColliders())
    EXPECT_NE(&c->gameObject(), &w.object("/Viking"));
}

TEST(Templates, MissingReferencesAreReportedOnceAndSkipped) {
  Options o;
  o.player = R"("isPC": false, "isAndroid": true, "vJoy": null, "ckamera": null, "canimage": null)";
  o.camera = R"("Target": null)";
  PlayerWorld w(o);
  // Twenty ticks give a reference used every frame twenty chances to complain, so a count of
  // exactly 1 shows that repeats are held back.
  w.ticks(20);
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Warning,
                                 "/Viking: JoystickPlayerExample: vJoy is not set (or was destroyed); what needs it is "
                                 "skipped"),
            1);
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "canimage is not set"));
  EXPECT_TRUE(w.engine.log().contains(eng::LogLevel::Warning, "Target is not set"));
}

// The sample level, headless: the keyboard walks the player forward, the mouse orbits the
// camera, which stays behind him.
TEST(Sample, ThePlayerWalksAndTheCameraOrbits) {
  PlayerWorld w;
  std::ifstream in(std::string(WARRIOR_SOURCE_DIR) + "/levels/sample.json");
  std::stringstream text;
  text << in.rdbuf();
  eng::LoadResult r =
      eng::LevelLoader(w.engine).loadText(text.str(), std::string(WARRIOR_SOURCE_DIR) + "/levels/sample.json");
  ASSERT_TRUE(r) << r.error.message();
  w.engine.setScene(std::move(r.scene));
  w.tick();
  ASSERT_NE(w.scene().findByPath("/Viking"), nullptr);
  eng::Transform& viking = w.object("/Viking").transform();
  // A copy, since the transform moves on during the ticks below.
  const Vec3 start = viking.position();
  w.input.setAxis("Vertical", 1.0f);
  w.input.setAxis("Mouse X", 0.4f);
  w.ticks(100);
  // Straight-line distance from the start, not the length of the path walked.
  EXPECT_GT(glm::length(viking.position() - start), 3.0f);
  EXPECT_NEAR(viking.position().y, 0.0f, 0.1f) << "on the floor";
  EXPECT_GT(w.camera().Yaxis, 80.0f);
  const Vec3 target = w.object("/Viking/LookPoint").transform().position();
  // The orbit is centred on LookPoint, not on the player's own origin, so the distance is measured
  // from there.
  EXPECT_NEAR(glm::distance(w.object("/Kamera").transform().position(), target), w.camera().cameradistance, 1e-3f);
}

}  // namespace

namespace {

TEST(Creation, ASpearCatchOfNoSizeOrBoundlessSizeWarnsAndCatchesAtAHipsSize) {
  struct Case {
    const char* radius;
    const char* height;
  };
  // Four bad radii with a good height, then four bad heights with a good radius. 1e-30 and 3.4e38
  // are positive, finite floats, so a test for above zero or for infinity would let them through;
  // yet squared as floats, the first becomes 0 and the second infinity.
  for (const Case& c : {Case{"0", "0.9"}, Case{"-1", "0.9"}, Case{"1e-30", "0.9"}, Case{"3.4e38", "0.9"},
                        Case{"0.16", "0"}, Case{"0.16", "-1"}, Case{"0.16", "1e-30"}, Case{"0.16", "3.4e38"}}) {
    SCOPED_TRACE(std::string("radius ") + c.radius + ", height " + c.height);
    Options o;
    o.objects =
        std::string(R"({"name": "Hip", "components": [{"type": "CapsuleCollider", "trigger": true, "radius": )") +
        c.radius + R"(, "height": )" + c.height + R"(}, {"type": "Hipsmizrakalma"}]})";
    PlayerWorld w(o);
    w.tick();
    const eng::CapsuleCollider& catcher = *w.scene().findByPath("/Hip")->component<eng::CapsuleCollider>();
    // The good value in each case already equals the fallback, so these two checks hold whichever
    // of the sizes was bad.
    EXPECT_FLOAT_EQ(catcher.radius, 0.16f);
    EXPECT_FLOAT_EQ(catcher.height, 0.9f);
    EXPECT_TRUE(catcher.inWorld());
    int warned = 0;
    for (const eng::LogEntry& e : w.engine.log().entries())
      if (e.level == eng::LogLevel::Warning && e.text.find("not the size of a soldier's hips") != std::string::npos)
        ++warned;
    EXPECT_EQ(warned, 1);
  }
}

}  // namespace
