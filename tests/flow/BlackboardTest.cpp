// The shared blackboard's rules: which statics each point of a scene's life resets, and which it
// leaves alone.
#include "flow/Blackboard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "combat/WeaponClass.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "flow/FlowRegistration.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "player/PlayerRegistration.h"
#include "shop/Market.h"

namespace {

// A few statics of each rule, all set away from their starting values.
void dirty(eng::Transform* enemy) {
  // The flags are set to the opposite of what a reset leaves, so a test can tell a static that was
  // reset from one that was passed over. Statics outlive a test, so each check sets its own
  // starting state first.
  Control::cine = true;
  Control::Controlonceevent = true;
  JoystickPlayerExample::gamedialogjoys = true;
  test::NonSucess = true;
  // The list holds a bare pointer, so the enemy's scene must stay alive for as long as the test
  // uses the list.
  LookAtWeapon::CurrentEnemyList = {enemy};
  LookAtWeapon::icinde = true;
  Market::Mz_sayi = 3;
  test::MaxEnemy = 5;
}

using namespace blackboard;

// The game's statics and their rules, as the game's own classes register them.
const std::map<std::string, unsigned> kTable = {
    {"Control::cine", LevelStart},
    {"Control::Controlonceevent", LevelStart | Leave},
    {"WeaponClass::controlrefevent", LevelStart | Leave},
    {"JoystickPlayerExample::gamedialogjoys", LevelStart},
    {"test::NonSucess", LevelStart},
    {"LookAtWeapon::CurrentEnemyList", Leave | OwnerGone},
    {"LookAtWeapon::icinde", Leave | OwnerGone},
    {"JoystickPlayerExample::Anacanvas_MZ", SceneEnd},
    {"JoystickPlayerExample::staticCamera", SceneEnd},
    {"JoystickPlayerExample::MZBloodSound", SceneEnd},
    {"WeaponClass::bot1", SceneEnd},
    {"WeaponClass::RotatorST", SceneEnd},
    {"WeaponClass::Look", SceneEnd},
    {"Market::insterectable", SceneEnd},
    {"JoystickPlayerExample::isFire", Carried},
    {"BotClass::ListCountCont", Carried},
    {"Market::Mz_sayi", Carried},
    {"Market::mesafeC", Carried},
    {"Market::elspawnmz", Carried},
    {"test::MaxEnemy", Carried},
    {"loadlevel::stindex", Carried},
    {"musicsingleton::instance", OwnerGone},
};

// A class renamed after its static was registered: the registration still names the old class.
struct ReachVolume {
  static inline bool inReach = false;
  // The registration is itself a static, so it is made before the tests run and shows up in
  // entries() for all of them. Its type argument names the owning class, while the string
  // deliberately names another.
  static inline const Shared<ReachVolume> inReachRules{inReach, "TestOnly::icinde", Leave | OwnerGone};
};

// A handle registered as carried across loads: it would point into a scene long gone.
struct LeftBehind {
  static inline eng::GameObject* hud = nullptr;
  // Carried alone is what makes this wrong: for a pointer, problems() wants SceneEnd or OwnerGone.
  // The check on the registrations expects exactly this one complaint.
  static inline const Shared<LeftBehind> hudRules{hud, "TestOnly::hud", Carried};
};

TEST(Blackboard, EveryStaticOfTheGameIsRegisteredOnceWithItsRules) {
  std::map<std::string, unsigned> registered;
  for (const Entry& e : entries()) {
    // The two test-only registrations share the list with the game's and are left out by class,
    // since the table does not hold them.
    if (ownedBy<ReachVolume>(e) || ownedBy<LeftBehind>(e)) continue;
    // A map would quietly keep only the first of two equal names, so the result of emplace is what
    // reveals a duplicate.
    EXPECT_TRUE(registered.emplace(std::string(e.name), e.rules).second) << e.name << " is registered twice";
  }
  // Comparing whole maps catches a missing static, an extra one and a changed rule alike, so a new
  // static needs a row in kTable too.
  EXPECT_EQ(registered, kTable);
}

TEST(Blackboard, TheGameStartsByCheckingTheRegistrations) {
  const std::vector<std::string> expected = {
      "TestOnly::hud is a handle with neither SceneEnd nor OwnerGone: it would outlive what it points at"};
  EXPECT_EQ(problems(), expected) << "the game's own registrations have none";
  eng::Engine engine;
  // Registering the flow runs the check and reports through the engine's log; it does not stop the
  // start.
  flow::registerFlow(engine);
  EXPECT_TRUE(engine.log().contains(eng::LogLevel::Error, "blackboard: TestOnly::hud is a handle"));
}

// Every static data member declared in a header of the game's folders has its registration right
// beside it: a static added without one, or whose registration went with a rename, fails here.
TEST(Blackboard, NoStaticOfTheGameIsLeftWithoutItsRules) {
  // Matches a line that starts with static, is not constant, and reaches a name followed by =, ;
  // or { with no parenthesis before it, which leaves functions out. For example, "static inline
  // bool inReach = false;" yields inReach, while a "static inline const Shared<...>" line is
  // skipped.
  const std::regex member(
      R"(^\s*static\s+(?!constexpr\b|const\b|inline\s+const(?:expr)?\b)([^(;={]*?)(\w+)\s*(=|;|\{))");
  int statics = 0;
  for (const char* folder : {"flow", "player", "combat", "shop", "dialog", "ads"})
    for (const auto& f :
         std::filesystem::recursive_directory_iterator(std::string(WARRIOR_SOURCE_DIR) + "/" + folder)) {
      if (f.path().extension() != ".h") continue;
      std::ifstream in(f.path());
      // The whole text is kept next to the line by line scan, because the registration stands on a
      // different line from the member it covers.
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, member)) continue;
        ++statics;
        const std::string name = m[2];
        // The registration must be spelled with its blackboard:: prefix and have the member's name
        // first in its braces, or this search does not find it.
        const std::regex rules("blackboard::Shared<\\w+>\\s+\\w+\\{\\s*" + name + "\\s*,");
        EXPECT_TRUE(std::regex_search(text, rules)) << f.path().filename().string() << ": static " << name
                                                    << " has no blackboard::Shared registration beside it";
      }
    }
  // The count also guards the scan itself: a pattern or folder list that matched nothing would
  // otherwise pass without checking anything.
  EXPECT_EQ(statics, static_cast<int>(kTable.size())) << "every static found is one of the table's";
}

TEST(Blackboard, AStaticGoesWithItsClassNotWithTheNameItWasRegisteredUnder) {
  ReachVolume::inReach = true;
  LookAtWeapon::icinde = true;
  // Both statics carry OwnerGone and both registered names end in icinde, so only the class given
  // as type argument can tell them apart. The second half repeats the check the other way round.
  ownerGone<LookAtWeapon>();
  EXPECT_TRUE(ReachVolume::inReach) << "another class's static";
  EXPECT_FALSE(LookAtWeapon::icinde);
  LookAtWeapon::icinde = true;
  ownerGone<ReachVolume>();
  EXPECT_FALSE(ReachVolume::inReach);
  EXPECT_TRUE(LookAtWeapon::icinde);
}

TEST(Blackboard, TheReachVolumeGoneTakesItsReachListWithIt) {
  eng::Engine engine;
  player::registerPlayer(engine);
  auto scene = engine.makeScene("level");
  eng::GameObject& volume = scene->create("Reach");
  volume.addComponent<LookAtWeapon>();
  // The reference is taken before the pointer is moved into the engine, since the local pointer
  // can no longer be used to reach the scene afterwards.
  eng::Scene& s = *scene;
  engine.setScene(std::move(scene));
  engine.tick(0.02f);
  LookAtWeapon::CurrentEnemyList = {&volume.transform()};
  LookAtWeapon::icinde = true;
  Market::Mz_sayi = 4;
  // No scene change or leave happens here, so the removal of the volume is the only thing that can
  // clear its two statics.
  s.destroy(&volume);
  engine.tick(0.02f);
  EXPECT_TRUE(LookAtWeapon::CurrentEnemyList.empty());
  EXPECT_FALSE(LookAtWeapon::icinde);
  // Carried statics have no reset point, so the count survives its neighbours being cleared.
  EXPECT_EQ(Market::Mz_sayi, 4);
}

TEST(Blackboard, EachPointResetsItsOwnStaticsOnly) {
  eng::Engine engine;
  auto scene = engine.makeScene("level");
  eng::Transform* enemy = &scene->create("Enemy").transform();

  dirty(enemy);
  blackboard::levelStarted();
  EXPECT_FALSE(Control::cine);
  // This one is registered for LevelStart and Leave, so it is expected to be cleared by both
  // halves of the test.
  EXPECT_FALSE(Control::Controlonceevent);
  EXPECT_FALSE(JoystickPlayerExample::gamedialogjoys);
  EXPECT_FALSE(test::NonSucess);
  EXPECT_TRUE(LookAtWeapon::icinde) << "the reach list is the leave operations' to clear";
  EXPECT_EQ(Market::Mz_sayi, 3);

  // Everything is set again, because the level start has already cleared some of the flags and the
  // checks on leaving would prove nothing for those.
  dirty(enemy);
  blackboard::leaving();
  EXPECT_TRUE(LookAtWeapon::CurrentEnemyList.empty());
  EXPECT_FALSE(LookAtWeapon::icinde);
  EXPECT_FALSE(Control::Controlonceevent);
  EXPECT_TRUE(Control::cine) << "the finisher flag is the level manager's to clear";
  EXPECT_TRUE(test::NonSucess);
  EXPECT_EQ(Market::Mz_sayi, 3);
  EXPECT_EQ(test::MaxEnemy, 5);
}

TEST(Blackboard, ASceneThatEndsTakesItsHandlesWithIt) {
  eng::Engine engine;
  eng::ui::registerUi(engine);
  flow::registerFlow(engine);
  auto first = engine.makeScene("first");
  eng::ui::Button& button = first->create("Attack").addComponent<eng::ui::Button>();
  eng::GameObject& hud = first->create("Hud");
  engine.setScene(std::move(first));
  engine.tick(0.02f);
  // Both handles point into the first scene, which is the running one, so replacing it has to null
  // them before they dangle.
  Market::insterectable = &button;
  JoystickPlayerExample::Anacanvas_MZ = &hud;
  Market::Mz_sayi = 2;

  // A handle into another scene (the one kept alive across loads, say) is not this scene's to clear.
  auto other = engine.makeScene("other");
  // The other scene is never handed to the engine; the local variable keeps it alive, so the
  // pointer to this object stays valid to the end of the test.
  eng::GameObject& elsewhere = other->create("Elsewhere");
  engine.setScene(engine.makeScene("second"));
  // The handles are checked after the new scene has ticked once, so the change of scene has taken
  // effect by then.
  engine.tick(0.02f);
  EXPECT_EQ(Market::insterectable, nullptr);
  EXPECT_EQ(JoystickPlayerExample::Anacanvas_MZ, nullptr);
  EXPECT_EQ(Market::Mz_sayi, 2) << "carried across the load";

  JoystickPlayerExample::Anacanvas_MZ = &elsewhere;
  engine.setScene(engine.makeScene("third"));
  engine.tick(0.02f);
  // The second scene has ended, but the handle points into another one. The SceneEnd rule
  // therefore clears by the scene a handle belongs to, not every handle at each change.
  EXPECT_EQ(JoystickPlayerExample::Anacanvas_MZ, &elsewhere);
}

}  // namespace
