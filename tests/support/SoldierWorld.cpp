/*
 * Builds a small combat level as JSON text, loads it into an engine and gives tests direct handles
 * on it. The text holds a ground, a manager, a shop, a camera and the player with his axe, and the
 * caller's options add soldiers and further fields. The constructor registers services and
 * components, loads the scene and runs one tick; after that, time moves only through the tick
 * helpers. Objects are looked up by path on each call. The blow and kill helpers call the
 * components' own handlers in place of waiting for a collision or a throw.
 */
#include "tests/support/SoldierWorld.h"

#include <cmath>
#include <sstream>

#include "app/Setup.h"
#include "combat/BotClass.h"
#include "combat/WeaponClass.h"
#include "engine/LevelLoader.h"
#include "engine/anim/StateMachine.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Body.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Ui.h"
#include "flow/test.h"
#include "player/Control.h"
#include "player/Hipsmizrakalma.h"
#include "player/JoystickPlayerExample.h"
#include "player/LookAtWeapon.h"
#include "shop/Market.h"

namespace combattest {

namespace {

std::string vec(eng::Vec3 v) {
  std::ostringstream s;
  s << "[" << v.x << ", " << v.y << ", " << v.z << "]";
  return s.str();
}

// Puts the comma in front of an optional JSON fragment, so an empty one leaves no stray comma
// behind: "" stays "", while "a" becomes ", a". Callers therefore pass fragments without a leading
// comma.
std::string members(const std::string& s) { return s.empty() ? std::string() : ", " + s; }

// Paths such as "/Viking", "/Shop" and "/Manager" are repeated in the component fields here, in
// soldier() and in the accessors below, so renaming an object means changing them all. The axe's
// collider starts disabled, so blows come from axeHit() calling its handler.
std::string levelText(const Options& o) {
  return R"({ "include": ["templates/soldier.json")" + members(o.includes) + R"(], "assets": { )" + o.assets +
         R"( }, "objects": [
    { "name": "Ground", "components": [ { "type": "BoxCollider", "size": [60, 1, 60], "centre": [0, -0.5, 0] } ] },
    { "name": "Manager", "components": [ { "type": "test" } ] },
    { "name": "Shop", "components": [ { "type": "Market", "enabled": false } ] },
    { "name": "Camera", "position": [0, 3, -6], "components": [
      { "type": "mycamera", "Target": "/Viking", "cameradistance": 6 } ] },
    { "name": "Viking", "tag": "viking", "position": )" +
         vec(o.playerPosition) + R"(, "components": [
      { "type": "JoystickPlayerExample", "anacan": 100, "HealthMiss": 10, "market": "/Shop")" +
         members(o.player) + R"( },
      { "type": "Body", "mass": 80, "kinematic": true },
      { "type": "BoxCollider", "size": [0.5, 1.7, 0.36], "centre": [0, 0.88, 0] } ], "children": [
      { "name": "Reach", "position": [0, 0.9, 0], "components": [
        { "type": "SphereCollider", "trigger": true, "radius": 1.6 }, { "type": "LookAtWeapon" } ] },
      { "name": "Axe", "components": [
        { "type": "BoxCollider", "trigger": true, "enabled": false, "size": [0.1, 0.1, 0.1] },
        { "type": "WeaponClass", "market": "/Shop", "test_": "/Manager" } ] } ] })" +
         members(o.soldiers) + members(o.objects) + R"(
  ] })";
}

}  // namespace

// Makes one root object for Options::soldiers; several are joined with commas. `fields` extends
// the BotClass component, while `extra` lands beside "components" as members of the object itself.
std::string soldier(const std::string& name, eng::Vec3 position, const std::string& fields, const std::string& extra) {
  return R"({ "template": "Soldier", "name": ")" + name + R"(", "position": )" + vec(position) +
         R"(, "components": [ { "type": "BotClass", "Target": "/Viking", "maincamera": "/Camera", "JPE": "/Viking", )" +
         R"("MaxDistance": 10)" + members(fields) + " } ]" + members(extra) + " }";
}

SoldierWorld::SoldierWorld(const Options& options) {
  // Services are set before the components are registered and the level is loaded, so they are
  // already there when the scene's first tick runs.
  engine.setService(&screen);
  engine.setService(&gui);
  audio = std::make_unique<eng::RecordingAudio>(engine.clock());
  engine.setService<eng::AudioOutput>(audio.get());
  // Every engine subsystem and game component, as the runners register them.
  app::registerAll(engine);
  eng::LoadResult r = eng::LevelLoader(engine).loadText(
      levelText(options), std::string(WARRIOR_SOURCE_DIR) + "/levels/combat_fixture.json", options.buildIndex);
  // A constructor cannot use the fatal ASSERT macros, so a failed load is recorded as a test
  // failure and an empty scene takes its place, which keeps the tick below valid.
  EXPECT_TRUE(r) << r.error.message();
  if (!r) r.scene = engine.makeScene("empty");
  engine.setScene(std::move(r.scene));
  ticks(1);
}

// The body runs before the members are destroyed, so the engine lets go of the recorder while it
// still exists.
SoldierWorld::~SoldierWorld() { engine.setService<eng::AudioOutput>(nullptr); }

void SoldierWorld::ticks(int n) {
  for (int i = 0; i < n; ++i) engine.tick(0.02f);
}

void SoldierWorld::run(double seconds) { ticks(static_cast<int>(std::lround(seconds / 0.02))); }

double SoldierWorld::now() const { return engine.clock().time; }

eng::GameObject& SoldierWorld::object(std::string_view path) const {
  eng::GameObject* go = scene().findByPath(path);
  EXPECT_NE(go, nullptr) << path;
  return *go;
}

BotClass& SoldierWorld::soldier(std::string_view name) const {
  return *object("/" + std::string(name)).component<BotClass>();
}

eng::anim::StateMachine& SoldierWorld::machine(std::string_view name) const {
  return *object("/" + std::string(name)).component<eng::anim::StateMachine>();
}

eng::NavAgent& SoldierWorld::agent(std::string_view name) const {
  return *object("/" + std::string(name)).component<eng::NavAgent>();
}

eng::Transform& SoldierWorld::hips(std::string_view name) const {
  return object("/" + std::string(name) + "/Hips").transform();
}

eng::Body& SoldierWorld::hipsBody(std::string_view name) const {
  return *hips(name).gameObject().component<eng::Body>();
}

JoystickPlayerExample& SoldierWorld::player() const { return *object("/Viking").component<JoystickPlayerExample>(); }
eng::Transform& SoldierWorld::camera() const { return object("/Camera").transform(); }
Market& SoldierWorld::shop() const { return *object("/Shop").component<Market>(); }
test& SoldierWorld::manager() const { return *object("/Manager").component<test>(); }
WeaponClass& SoldierWorld::axe() const { return *object("/Viking/Axe").component<WeaponClass>(); }

void SoldierWorld::placePlayer(eng::Vec3 p) { object("/Viking").transform().setPosition(p); }

void SoldierWorld::axeHit(std::string_view name) {
  // Marks the axe as the weapon in hand before the blow. The flag stays set after the call.
  shop().elspawnaxe = true;
  BotClass& bot = soldier(name);
  // On failure this leaves only the helper, not the calling test, and no blow is struck.
  ASSERT_NE(bot.BodyCollider, nullptr);
  // Calls the handler directly, so neither the distance nor the collider's state matters and no
  // tick passes.
  axe().onTriggerEnter(*bot.BodyCollider);
}

void SoldierWorld::spearKill(std::string_view name, int variant) {
  BotClass& bot = soldier(name);
  // A reference, so the flags set here are the player's own, and they are in place before the
  // soldier's first handler runs.
  SpearThrow& spear = player().spear;
  spear.presentation = variant;
  spear.awaitingSettlement = true;
  spear.showingKill = true;
  bot.ozellestirilebilir0();
  // Variant 2 gets 350 ticks between the two handlers, the others 100.
  run(variant == 2 ? 7.0 : 2.0);
  bot.ozellestirebilir();
  // Taken only if the throw is marked settled by now. The mark is cleared first, then the
  // soldier's behaviour is switched off one second later.
  if (spear.settled) {
    spear.settled = false;
    run(1.0);
    bot.setEnabled(false);
  }
  // Runs whether or not the throw settled, and comes last, after the soldier's state has changed.
  manager().EnemyNumber();
}

// Times of the damage events since the world was built, in log order. The log is not cleared here,
// so a test that wants only new hits must compare with an earlier count.
std::vector<double> SoldierWorld::hits() {
  std::vector<double> out;
  for (const eng::LogEntry& e : engine.log().entries())
    if (e.level == eng::LogLevel::Event && e.kind == "damage") out.push_back(e.time);
  return out;
}

}  // namespace combattest
