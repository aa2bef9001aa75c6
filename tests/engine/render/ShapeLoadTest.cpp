/*
 * Checks how the level loader turns JSON into Shape, Camera and DirectionalLight components, and
 * how it refuses a bad shape kind. Each test loads a text through the fixture and inspects the
 * LoadResult: its scene on success, its error's path and expectation on failure. The scene is not
 * handed to the engine and no tick runs, so the fields are seen as loading left them.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shape.h"

namespace {

struct RenderLoad : ::testing::Test {
  // The types have to be registered before a load, since the level text refers to components by
  // type name.
  RenderLoad() { eng::registerRenderTypes(engine); }
  eng::LoadResult load(const std::string& text) { return eng::LevelLoader(engine).loadText(text, "t.json"); }
  eng::Engine engine;
};

TEST_F(RenderLoad, ReadsEveryFieldOfTheThreeComponents) {
  auto r = load(R"({"objects": [
    {"name": "Rock", "components": [{"type": "Shape", "kind": "capsule", "radius": 0.25, "height": 1.5,
      "offset": [0, -0.5, 0], "color": "#ff8000", "castShadows": false, "size": [1, 2, 3]}]},
    {"name": "Eye", "components": [{"type": "Camera", "fieldOfView": 50, "near": 0.3, "far": 90,
      "skyColor": "#102030", "fogColor": "#405060", "fogStart": 10, "fogEnd": 80}]},
    {"name": "Sun", "components": [{"type": "DirectionalLight", "color": "#ffffff", "intensity": 0.7,
      "ambient": "#202020", "shadows": false}]}
  ]})");
  ASSERT_TRUE(r) << r.error.message();
  const auto* s = r.scene->findByPath("/Rock")->component<eng::Shape>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, eng::ShapeKind::Capsule);
  EXPECT_FLOAT_EQ(s->radius, 0.25f);
  EXPECT_FLOAT_EQ(s->height, 1.5f);
  EXPECT_FLOAT_EQ(s->offset.y, -0.5f);
  // A capsule is measured by radius and height, yet its size is stored as well: which fields are
  // read does not depend on the kind.
  EXPECT_FLOAT_EQ(s->size.z, 3.0f);
  // The green byte 80 is 128 in decimal and is divided by 255, with no gamma conversion.
  EXPECT_FLOAT_EQ(s->color.g, 128.0f / 255.0f);
  EXPECT_FALSE(s->castShadows);
  const auto* c = r.scene->findByPath("/Eye")->component<eng::Camera>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->fieldOfView, 50.0f);
  // The level text says "near" and "far" where the component has nearClip and farClip.
  EXPECT_FLOAT_EQ(c->nearClip, 0.3f);
  EXPECT_FLOAT_EQ(c->farClip, 90.0f);
  EXPECT_FLOAT_EQ(c->skyColor.b, 48.0f / 255.0f);
  EXPECT_FLOAT_EQ(c->fogEnd, 80.0f);
  const auto* l = r.scene->findByPath("/Sun")->component<eng::DirectionalLight>();
  ASSERT_NE(l, nullptr);
  EXPECT_FLOAT_EQ(l->intensity, 0.7f);
  EXPECT_FALSE(l->shadows);
}

TEST_F(RenderLoad, EveryKindNameIsAccepted) {
  for (const char* k : {"box", "sphere", "capsule", "cylinder", "plane"}) {
    auto r =
        load(std::string(R"({"objects": [{"name": "A", "components": [{"type": "Shape", "kind": ")") + k + "\"}]}]}");
    ASSERT_TRUE(r) << k << ": " << r.error.message();
    // Goes from name to enum and back, so a name mapped to the wrong kind fails as well as a
    // refused one.
    EXPECT_STREQ(eng::shapeKindName(r.scene->findByPath("/A")->component<eng::Shape>()->kind), k);
  }
}

TEST_F(RenderLoad, AnUnknownKindIsRefusedWithItsPath) {
  auto r = load(R"({"objects": [{"name": "A", "components": [{"type": "Shape", "kind": "cone"}]}]})");
  ASSERT_FALSE(r);
  // The path counts from zero: first object, first component, then the key at fault.
  EXPECT_EQ(r.error.path, "/objects/0/components/0/kind");
  EXPECT_NE(r.error.expected.find("capsule"), std::string::npos);
  // A number is refused too; it is not taken as the position of a kind in the enum.
  auto n = load(R"({"objects": [{"name": "A", "components": [{"type": "Shape", "kind": 2}]}]})");
  EXPECT_FALSE(n);
}

}  // namespace
