// Villagers: they stand talking, begging or walking as the level sets them; the first touch of
// a weapon drops one as a ragdoll and fails the quest, storing level 1 for continue, once
// however many blows land; other touches do nothing, and after the level is won a struck
// villager changes nothing stored.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "combat/ObaHalk.h"
#include "engine/anim/StateMachine.h"
#include "engine/physics/Body.h"
#include "engine/physics/Colliders.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "flow/test.h"
#include "tests/support/SoldierWorld.h"

namespace {

using combattest::Options;
using combattest::SoldierWorld;

// Builds one object at z 6 with the given x. `fields` is raw JSON placed after "test"; the comma
// is added only when it isn't empty, so both forms parse. With x -1 and `"Yalvar": true` the
// component ends `"test": "/Manager", "Yalvar": true }`.
std::string villager(const std::string& name, float x, const std::string& fields = "") {
  return R"({ "template": "Koylu", "name": ")" + name + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 6], "components": [ { "type": "ObaHalk", "test": "/Manager")" + (fields.empty() ? "" : ", " + fields) +
         " } ] }";
}

// A touch volume with a tag, switched off until a test moves it onto a villager.
std::string toucher(const std::string& name, const std::string& tag) {
  // It is parked at z -5, eleven units from the villagers' row at z 6, and as a root object it is
  // found again by "/" and its name.
  return R"({ "name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [0, 1, -5], "components": [
      { "type": "SphereCollider", "trigger": true, "radius": 0.3, "enabled": false } ] })";
}

Options camp(const std::string& villagers) {
  Options o;
  // Two volumes carry the Weapon tag so that two blades can overlap a villager in the same step;
  // the other two carry different tags and serve as the touches that must not count.
  o.includes = R"("templates/villager.json")";
  o.objects = villagers + ", " + toucher("Kilic", "Weapon") + ", " + toucher("Kilic2", "Weapon") + ", " +
              toucher("Mizrak", "Mizrak") + ", " + toucher("Asker", "mogollar");
  return o;
}

class Villagers : public ::testing::Test {
 protected:
  Villagers() {
    // The process id keeps test processes running side by side out of each other's store, and the
    // removal clears whatever an earlier process with the same id left, so the store opened next
    // starts empty.
    folder_ = std::filesystem::temp_directory_path() / ("warrior-villagers-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    prefs = std::make_unique<eng::Prefs>(eng::Prefs::open(folder_ / "prefs.sqlite"));
  }
  ~Villagers() override {
    std::error_code ec;
    // The overload taking an error code reports a failed removal instead of throwing, since an
    // exception leaving a destructor would end the whole run.
    std::filesystem::remove_all(folder_, ec);
  }
  // Hands the engine a raw pointer to the fixture's store, which outlives the world because the
  // world is a local of the test body. Level starts at 4, distinct from the 1 a failed quest
  // stores, so both a write and the absence of one show up.
  void use(SoldierWorld& w) {
    w.engine.setService<eng::Prefs>(prefs.get());
    prefs->setInt(keys::Level, 4);
  }
  // Puts the touch volume on the villager's chest for one physics step and takes it away.
  void touch(SoldierWorld& w, const std::string& who, const std::string& villagerName) {
    eng::GameObject& t = w.object("/" + who);
    t.transform().setPosition(w.object("/" + villagerName).transform().position() + eng::Vec3{0, 1.2f, 0});
    // Enabled only after the move, so the single step sees the volume at the villager and nowhere
    // else. Afterwards it stays there switched off, and a later call can strike again.
    t.component<eng::SphereCollider>()->setEnabled(true);
    w.ticks();
    t.component<eng::SphereCollider>()->setEnabled(false);
  }
  ObaHalk& halk(SoldierWorld& w, const std::string& name) { return *w.object("/" + name).component<ObaHalk>(); }
  // A single kinematic body is enough to say no. An empty list also gives false, so a villager
  // with no bodies never passes for a fallen one.
  bool fallen(SoldierWorld& w, const std::string& name) {
    for (eng::Body* b : halk(w, name).Rigidbodys)
      if (b->kinematic) return false;
    return !halk(w, name).Rigidbodys.empty();
  }

  std::unique_ptr<eng::Prefs> prefs;
  std::filesystem::path folder_;
};

TEST_F(Villagers, TakeThePostureTheLevelGivesThem) {
  SoldierWorld w(camp(villager("Konusan", -3) + ", " + villager("Dilenci", -1, R"("Yalvar": true)") + ", " +
                      villager("Yuruyen", 1, R"("Emmi": true)") + ", " +
                      villager("Ikisi", 3, R"("Emmi": true, "Yalvar": true)")));
  w.run(1.0);
  const std::string talking = w.machine("Konusan").stateName();
  EXPECT_TRUE(talking == "talk1" || talking == "talk2") << talking;
  EXPECT_EQ(w.machine("Dilenci").stateName(), "beg");
  EXPECT_EQ(w.machine("Dilenci").getInt("Talk"), 0) << "a beggar does not talk";
  EXPECT_EQ(w.machine("Yuruyen").stateName(), "walk");
  EXPECT_EQ(w.machine("Ikisi").stateName(), "beg") << "walk first, then the begging";
  for (const char* name : {"Konusan", "Dilenci", "Yuruyen", "Ikisi"}) {
    // Checked before fallen(), which would also be false for an empty body list; the count shows
    // that there are bodies and the next check that they are still kinematic.
    EXPECT_GE(halk(w, name).Rigidbodys.size(), 12u) << name;
    EXPECT_FALSE(fallen(w, name)) << name;
  }
}

TEST_F(Villagers, AWeaponsTouchDropsOneAndFailsTheQuestOnceHoweverManyBlowsLand) {
  SoldierWorld w(camp(villager("Konusan", 0)));
  use(w);
  // Two blades in one step, then another blow.
  eng::GameObject& second = w.object("/Kilic2");
  second.transform().setPosition(w.object("/Konusan").transform().position() + eng::Vec3{0, 1.0f, 0});
  // Nothing steps between this and the touch below, so the one tick inside touch() is the first to
  // see either blade, and it sees both. They sit at 1.0 and 1.2 above the villager's origin.
  second.component<eng::SphereCollider>()->setEnabled(true);
  touch(w, "Kilic", "Konusan");
  second.component<eng::SphereCollider>()->setEnabled(false);
  touch(w, "Kilic", "Konusan");
  EXPECT_TRUE(halk(w, "Konusan").struck());
  EXPECT_FALSE(w.object("/Konusan").component<eng::CapsuleCollider>()->enabled());
  EXPECT_FALSE(w.machine("Konusan").enabled());
  EXPECT_TRUE(fallen(w, "Konusan"));
  EXPECT_EQ(prefs->getInt(keys::Level), 1) << "continue starts from the first level";
  // Three overlaps, two in one step and one later, must leave exactly one event.
  EXPECT_EQ(w.engine.log().count(eng::LogLevel::Event, "villager"), 1);
  EXPECT_FALSE(w.manager().won());

  // Read after the blows, so the drop measured is the ragdoll's fall: hips at 0.9 here would have
  // to be below 0.6 after 1.5 s.
  const float hips = w.object("/Konusan/Hips").transform().position().y;
  w.run(1.5);
  EXPECT_LT(w.object("/Konusan/Hips").transform().position().y, hips - 0.3f) << "he collapses";
}

TEST_F(Villagers, NoOtherTouchCounts) {
  SoldierWorld w(camp(villager("Konusan", 0)));
  use(w);
  // All the touches happen in one world and the checks come at the end, so a reaction to either
  // volume, or to the player standing half a unit away, fails the test.
  for (const char* other : {"Mizrak", "Asker"}) touch(w, other, "Konusan");
  w.placePlayer(w.object("/Konusan").transform().position() + eng::Vec3{0.5f, 0, 0});
  w.ticks(5);
  EXPECT_FALSE(halk(w, "Konusan").struck());
  EXPECT_FALSE(test::NonSucess);
  EXPECT_EQ(prefs->getInt(keys::Level), 4);
}

TEST_F(Villagers, OneStruckAfterTheLevelIsWonChangesNothingStored) {
  SoldierWorld w(camp(villager("Konusan", 0)));
  use(w);
  w.manager().WaitsLevel();
  // An assertion that stops the test, because without the win the touch below would be an ordinary
  // failure of the quest.
  ASSERT_TRUE(w.manager().won());
  touch(w, "Kilic", "Konusan");
  // The blow still takes effect on the body; only the quest flag and the stored level must stay as
  // they were.
  EXPECT_TRUE(fallen(w, "Konusan"));
  EXPECT_FALSE(test::NonSucess);
  EXPECT_EQ(prefs->getInt(keys::Level), 4);
}

}  // namespace
