/*
 * Loads levels from JSON text and checks what physics makes of them. A full level must fill the
 * components, share its mesh asset and run; a wrong component value must refuse the whole level
 * with the path of that value; wrong settings, flat shapes and odd layers must warn and let the
 * level load. Loaded carries all three: it registers the types, loads the text, and either starts
 * the scene or keeps the error.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/LevelLoader.h"

namespace {

// Hill is a pyramid without a base: four corners, a tip at height 2 and four triangles. Two
// objects name it, to show that they share one mesh. Guard comes from the Soldier template, whose
// bones are found by paths relative to the ragdoll's own object.
constexpr const char* kLevel = R"({
  "settings": { "physics": { "gravity": [0, -10, 0], "ignore": [[3, 4]] } },
  "assets": { "Hill": { "vertices": [[-5, 0, -5], [5, 0, -5], [5, 0, 5], [-5, 0, 5], [0, 2, 0]],
                        "indices": [0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0] } },
  "objects": [
    { "name": "Ground", "components": [ { "type": "MeshCollider", "mesh": "Hill" } ] },
    { "name": "Slab", "position": [20, 0, 0], "components": [ { "type": "MeshCollider", "mesh": "Hill" } ] },
    { "name": "Crate", "position": [8, 3, 0], "components": [
      { "type": "BoxCollider", "size": [1, 1, 1], "centre": [0, 0.5, 0] },
      { "type": "Body", "mass": 3, "linearDamping": 0.1 } ] },
    { "name": "Reach", "layer": 2, "components": [ { "type": "SphereCollider", "radius": 1.5, "trigger": true } ] },
    { "name": "Hero", "position": [-8, 0, 0], "components": [
      { "type": "CharacterMover", "radius": 0.4, "height": 1.8, "centre": [0, 0.9, 0], "maxStepHeight": 0.35 } ] },
    { "template": "Soldier", "name": "Guard", "position": [-8, 0, 6] }
  ],
  "templates": { "Soldier": { "name": "Soldier", "components": [
      { "type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "centre": [0, 0.9, 0] },
      { "type": "Body", "kinematic": true },
      { "type": "Ragdoll", "push": [0, 0, -12], "bones": [
        { "bone": "./Hips", "mass": 8, "radius": 0.15, "height": 0.3, "centre": [0, 0, 0] },
        { "bone": "./Hips/Leg", "parent": "./Hips", "mass": 4, "height": 0.8, "swing": 20 } ] } ],
      "children": [ { "name": "Hips", "position": [0, 1, 0], "children": [ { "name": "Leg", "position": [0.1, -0.1, 0] } ] } ] }
  } })";

struct Loaded {
  eng::Engine engine;
  eng::Scene* scene = nullptr;
  explicit Loaded(const std::string& text) {
    // The types have to be registered before loading, since the loader meets their names in the
    // level text.
    eng::registerPhysicsTypes(engine);
    eng::LoadResult r = eng::LevelLoader(engine).loadText(text, "level.json");
    // On failure scene stays null and error holds the message. Tests check scene first, as on()
    // would go through the null pointer.
    if (!r) {
      error = r.error.message();
      return;
    }
    // The raw pointer is taken before the move, which leaves r.scene null. The engine owns the
    // scene from then on.
    scene = r.scene.get();
    engine.setScene(std::move(r.scene));
  }
  // The path must name an existing object, as the result of the lookup is used unchecked. A
  // component that is absent comes back as null.
  template <class T> T* on(const char* path) { return scene->findByPath(path)->component<T>(); }
  std::string error;
};

TEST(PhysicsLoad, FillsBodiesCollidersMoversAndRagdollsFromLevelData) {
  Loaded l(kLevel);
  ASSERT_NE(l.scene, nullptr) << l.error;
  eng::PhysicsWorld& world = l.scene->module<eng::PhysicsWorld>();
  EXPECT_EQ(world.gravity(), eng::Vec3(0, -10, 0));
  EXPECT_FALSE(world.layersMeet(3, 4));
  // Layer 4 is in an ignored pair, but with 3. Meeting 2 shows that a pair does not switch off its
  // layers altogether.
  EXPECT_TRUE(world.layersMeet(2, 4));

  auto* box = l.on<eng::BoxCollider>("/Crate");
  auto* body = l.on<eng::Body>("/Crate");
  EXPECT_EQ(box->centre, eng::Vec3(0, 0.5f, 0));
  EXPECT_FLOAT_EQ(body->mass, 3.0f);
  EXPECT_EQ(box->body(), body);
  EXPECT_TRUE(l.on<eng::SphereCollider>("/Reach")->trigger);
  auto* mover = l.on<eng::CharacterMover>("/Hero");
  EXPECT_FLOAT_EQ(mover->maxStepHeight, 0.35f);
  auto* ragdoll = l.on<eng::Ragdoll>("/Guard");
  ASSERT_EQ(ragdoll->bones.size(), 2u);
  EXPECT_FLOAT_EQ(ragdoll->bones[1].swing, 20.0f);
  auto* mesh = l.on<eng::MeshCollider>("/Ground");
  EXPECT_EQ(mesh->mesh->triangleCount(), 4);
  // Compares the pointers, not the contents: two equal meshes parsed separately would fail.
  EXPECT_EQ(mesh->mesh, l.on<eng::MeshCollider>("/Slab")->mesh);  // one asset, parsed once

  l.engine.tick(0.02f);
  // Checked after the first tick, while the figure is still carried by its animation and its
  // bodies must not fall by themselves.
  for (eng::Body* b : ragdoll->bodies()) EXPECT_TRUE(b && b->kinematic);
  l.engine.tick(2.0f);  // cut to a quarter second of game time
  const float y = body->transform().position().y;
  EXPECT_LT(y, 3.0f);
  // Calls the method by its name, as text. The mode must change at once, with no tick in between.
  ragdoll->call("Fall");
  EXPECT_EQ(ragdoll->mode(), eng::RagdollMode::Falling);
}

struct Refusal {
  const char* name;
  const char* component;  // put on an object "/Thing"
  const char* path;       // of the refused value
  const char* expected;   // part of the message
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedLevelData : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedLevelData, NamesThePathAndWhatWasExpected) {
  const Refusal& r = GetParam();
  // The case's component becomes the first one of the first object, which is why the expected
  // paths begin with /objects/0/components/0. The asset Bad has one vertex but uses index 1. It is
  // present in all the cases, so they also show that a broken asset is reported where a component
  // names it, not on its own.
  Loaded l(std::string(R"({ "assets": { "Bad": { "vertices": [[0,0,0]], "indices": [0, 0, 1] } },
                           "objects": [ { "name": "Thing", "components": [ )") +
           r.component + "] } ] }");
  // Stops here if the level loaded after all, as there would be no message to search.
  ASSERT_EQ(l.scene, nullptr);
  EXPECT_NE(l.error.find(std::string("at ") + r.path), std::string::npos) << l.error;
  EXPECT_NE(l.error.find(r.expected), std::string::npos) << l.error;
}

// The two inline meshes break one rule each. Three vertices allow the indices 0 to 2, so 3 is one
// past the end; two indices are in range but do not fill a triangle. Their paths end at the
// indices, while a bad asset is reported at the mesh field that names it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedLevelData,
    ::testing::Values(
        Refusal{"WrongType", R"({ "type": "SphereCollider", "radius": "big" })", "/objects/0/components/0/radius",
                "a number"},
        Refusal{"UnknownField", R"({ "type": "Body", "weight": 2 })", "/objects/0/components/0/weight",
                "a field of Body"},
        Refusal{
            "MeshIndexOutOfRange",
            R"({ "type": "MeshCollider", "mesh": { "vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0, 1, 3] } })",
            "/objects/0/components/0/mesh/indices", "indices of listed vertices"},
        Refusal{"MeshIndicesNotInThrees",
                R"({ "type": "MeshCollider", "mesh": { "vertices": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0, 1] } })",
                "/objects/0/components/0/mesh/indices", "in threes"},
        Refusal{"BadMeshAsset", R"({ "type": "MeshCollider", "mesh": "Bad" })", "/objects/0/components/0/mesh",
                "a valid mesh asset \"Bad\""},
        Refusal{"UnknownMeshAsset", R"({ "type": "MeshCollider", "mesh": "Nope" })", "/objects/0/components/0/mesh",
                "\"Nope\" is not an asset"},
        Refusal{"BadRagdollBone", R"({ "type": "Ragdoll", "bones": [ { "bone": "/Thing/Nowhere" } ] })",
                "/objects/0/components/0/bones/0/bone", "an existing object"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PhysicsLoad, BadSettingsAndShapesAreWarnedAboutAndLeftOut) {
  Loaded l(R"({ "settings": { "physics": { "gravity": "down", "ignore": [[0, 40], [1, 2]] } },
               "objects": [ { "name": "Flat", "components": [ { "type": "BoxCollider", "size": [1, 0, 1] } ] },
                            { "name": "Odd", "layer": 77, "components": [ { "type": "SphereCollider" } ] } ] })");
  ASSERT_NE(l.scene, nullptr) << l.error;
  // The tick comes before the log is read, so that warnings from shapes joining the world are in
  // it along with those from the settings.
  l.engine.tick(0.02f);
  const eng::Log& log = l.engine.log();
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "/settings/physics/gravity"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "/settings/physics/ignore/0"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "/Flat: BoxCollider needs a box size above 0"));
  EXPECT_TRUE(log.contains(eng::LogLevel::Warning, "/Odd: layer 77"));
  eng::PhysicsWorld& world = l.scene->module<eng::PhysicsWorld>();
  EXPECT_EQ(world.gravity(), eng::Vec3(0, -9.81f, 0));
  // The pair after the refused one still counts: a bad entry is skipped without dropping the rest
  // of the list.
  EXPECT_FALSE(world.layersMeet(1, 2));
  // The two shapes fare differently. A box without height cannot take part and is left out, while
  // an odd layer number costs a warning and the sphere still joins.
  EXPECT_FALSE(l.on<eng::BoxCollider>("/Flat")->inWorld());
  EXPECT_TRUE(l.on<eng::SphereCollider>("/Odd")->inWorld());
}

}  // namespace
