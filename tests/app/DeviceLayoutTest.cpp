/*
 * Checks how a level is adapted to desktop or phone, using small levels written as JSON text.
 * load() builds a scene, applyDeviceLayout changes it in place, and the tests read back which
 * objects are active and what the components' two switches say. The returned list has an entry for
 * each problem found, so an empty one means the settings were understood.
 */
#include <gtest/gtest.h>

#include "app/DeviceLayout.h"
#include "engine/Engine.h"
#include "engine/LevelLoader.h"

namespace {

// Stands in for a game component that has the two switches; `spare` gives the tests a way to reach
// a template's prototype.
struct Controls : eng::Component {
  bool isPC = true;
  bool isAndroid = false;
  eng::GameObject* spare = nullptr;
  static void reflect(eng::TypeBuilder<Controls>& t) {
    t.field("isPC", &Controls::isPC).field("isAndroid", &Controls::isAndroid).field("spare", &Controls::spare);
  }
};

struct DeviceLayout : ::testing::Test {
  DeviceLayout() { engine.types().add<Controls>("Controls"); }
  std::unique_ptr<eng::Scene> load(const std::string& text) {
    auto r = eng::LevelLoader(engine).loadText(text, "t.json");
    EXPECT_TRUE(r) << r.error.message();
    // A failed load is reported but does not stop the test, so each test asserts the scene before
    // using it.
    return std::move(r.scene);
  }
  eng::Engine engine;
  const std::string level = R"({"settings": {"touchControls": ["/Hud/Stick"]},
    "templates": {"Spare": {"name": "Spare", "components": [{"type": "Controls"}]}},
    "objects": [
      {"name": "Hud", "children": [{"name": "Stick"}, {"name": "Health"}]},
      {"name": "Player", "components": [{"type": "Controls", "isPC": true, "isAndroid": false, "spare": "@Spare"}]}]})";
};

TEST_F(DeviceLayout, OnTheDesktopTouchControlsHideAndTheLevelsSwitchesStand) {
  auto scene = load(level);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(app::applyDeviceLayout(*scene, false).empty());
  EXPECT_FALSE(scene->findByPath("/Hud/Stick")->activeSelf());
  // Health is a sibling of the stick and is not listed, so it shows that only the listed paths are
  // hidden.
  EXPECT_TRUE(scene->findByPath("/Hud/Health")->activeSelf());
  const auto* c = scene->findByPath("/Player")->component<Controls>();
  EXPECT_TRUE(c->isPC);
  EXPECT_FALSE(c->isAndroid);
}

TEST_F(DeviceLayout, OnAPhoneTouchControlsShowAndComponentsReadThem) {
  auto scene = load(level);
  ASSERT_TRUE(scene);
  EXPECT_TRUE(app::applyDeviceLayout(*scene, true).empty());
  EXPECT_TRUE(scene->findByPath("/Hud/Stick")->activeSelf());
  const auto* c = scene->findByPath("/Player")->component<Controls>();
  EXPECT_FALSE(c->isPC);
  EXPECT_TRUE(c->isAndroid);
  // Copies made from templates during play read the touch controls too.
  ASSERT_NE(c->spare, nullptr);
  const auto* proto = c->spare->component<Controls>();
  ASSERT_NE(proto, nullptr);
  EXPECT_TRUE(proto->isAndroid);
}

TEST_F(DeviceLayout, UnknownPathsAreReportedNotFatal) {
  auto scene = load(R"({"settings": {"touchControls": ["/Nope", 3]}, "objects": [{"name": "A"}]})");
  ASSERT_TRUE(scene);
  // Two reports: "/Nope" matches no object and 3 is not a path. The whole setting being a string
  // instead of a list gives one report below.
  EXPECT_EQ(app::applyDeviceLayout(*scene, true).size(), 2u);
  auto bad = load(R"({"settings": {"touchControls": "/A"}, "objects": [{"name": "A"}]})");
  ASSERT_TRUE(bad);
  EXPECT_EQ(app::applyDeviceLayout(*bad, false).size(), 1u);
}

}  // namespace
