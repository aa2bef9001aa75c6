/*
 * Asks the physics world what a ray or a sphere meets, which colliders never move, and what
 * triangles they are made of. Rays and spheres are asked after one step, when the objects have
 * joined the world. The static colliders and triangles are read before the scene starts, so those
 * calls have to work from the components' fields alone.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace {

using physics_test::Fixture;

TEST(Queries, CastRayFindsTheNearestSolidSeenThroughTheFilter) {
  Fixture f;
  eng::GameObject& fog = f.object("Fog", {0, 0, 2});
  f.box(fog, {2, 2, 0.5f}, true);
  eng::GameObject& near = f.object("Near", {0, 0, 4});
  near.layer = 5;
  f.box(near, {2, 2, 1});
  eng::GameObject& far = f.object("Far", {0, 0, 8});
  auto& farBox = f.box(far, {2, 2, 1});
  // A body of two colliders: the ray names the one it meets.
  eng::GameObject& pair = f.object("Pair", {10, 0, 0});
  f.box(pair, {1, 1, 1}).centre = {0, 0, -1};
  auto& second = f.box(pair, {1, 1, 1});
  second.centre = {0, 0, 1};
  pair.addComponent<eng::Body>().gravity = false;
  f.step();

  eng::RayHit hit;
  // The default filter leaves out triggers, so the ray passes Fog and stops at Near's front face:
  // 4 less half its depth of 1 gives 3.5. The normal points back at the origin of the ray.
  ASSERT_TRUE(f.world().castRay({0, 0, 0}, {0, 0, 1}, 20, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  ASSERT_TRUE(f.world().castRay({0, 0, 0}, {0, 0, 1}, 20, hit, {eng::kAllLayers, true}));
  EXPECT_EQ(hit.collider->gameObject().name, "Fog");
  // The filter holds a bit mask of layers and whether triggers count. Bit 0 leaves out Near on
  // layer 5, so Far is next, with its face at 7.5. That is also why the same ray with a length of
  // 5 finds nothing.
  ASSERT_TRUE(f.world().castRay({0, 0, 0}, {0, 0, 1}, 20, hit, {1u << 0, false}));
  EXPECT_EQ(hit.collider, &farBox);
  EXPECT_FALSE(f.world().castRay({0, 0, 0}, {0, 0, 1}, 5, hit, {1u << 0, false}));
  // Comes from z = 5 towards -z and meets the box around z = 1 first. Both boxes belong to one
  // body, so the exact collider is compared.
  ASSERT_TRUE(f.world().castRay({10, 0, 5}, {0, 0, -1}, 20, hit));
  EXPECT_EQ(hit.collider, &second);
}

TEST(Queries, CollidersInSphereInJoiningOrder) {
  Fixture f;
  auto& a = f.sphere(f.object("A", {1, 0, 0}), 0.5f);
  f.sphere(f.object("B", {5, 0, 0}), 0.5f);
  auto& c = f.box(f.object("C", {-1, 0, 0}), {1, 1, 1});
  auto& t = f.sphere(f.object("T", {0, 1, 0}), 0.5f, true);
  f.step();
  // A, C and T each come within 0.5 of the origin, and B no closer than 4.5. With equal distances
  // the expected order can only be that of joining.
  EXPECT_EQ(f.world().collidersInSphere({0, 0, 0}, 1.0f), (std::vector<eng::Collider*>{&a, &c}));
  EXPECT_EQ(f.world().collidersInSphere({0, 0, 0}, 1.0f, {eng::kAllLayers, true}),
            (std::vector<eng::Collider*>{&a, &c, &t}));
  EXPECT_TRUE(f.world().collidersInSphere({0, 0, 0}, 0.2f).empty());
}

// Every triangle faces away from the shape's centre.
void expectOutwards(const std::vector<eng::Vec3>& v, const std::vector<int>& ix, eng::Vec3 centre) {
  ASSERT_EQ(ix.size() % 3, 0u);
  for (std::size_t i = 0; i < ix.size(); i += 3) {
    const eng::Vec3 a = v[ix[i]], b = v[ix[i + 1]], c = v[ix[i + 2]];
    const eng::Vec3 n = glm::cross(b - a, c - a);
    // The normal follows the winding, and its dot product with the way from the centre to the
    // triangle is positive when it faces out. A triangle without area gives 0 and fails as well.
    // This works for convex shapes around the given centre.
    EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f) << "triangle " << i / 3;
  }
}

TEST(Queries, StaticCollidersAndTheirWorldTriangles) {
  Fixture f;
  eng::GameObject& floor = f.floor();
  eng::GameObject& wall = f.object("Wall", {2, 1, 0});
  wall.transform().setEulerAngles({0, 90, 0});
  auto& wallBox = f.box(wall, {4, 2, 0.5f});
  // From here on, four colliders or movers must be left out: a trigger, a box on a body, a
  // character mover and a disabled box. The pillar between them must be kept.
  f.box(f.object("Volume", {0, 0, 0}), {1, 1, 1}, true);
  f.box(f.object("Crate", {0, 3, 0}), {1, 1, 1}).gameObject().addComponent<eng::Body>();
  f.object("Hero", {3, 0, 3}).addComponent<eng::CharacterMover>();
  eng::GameObject& pillar = f.object("Pillar", {-4, 1, 0});
  auto& pillarCapsule = pillar.addComponent<eng::CapsuleCollider>();
  f.box(f.object("Off", {9, 0, 9}), {1, 1, 1}).setEnabled(false);

  // Before the scene starts, as a navigation build at load would ask.
  const std::vector<eng::Collider*> fixed = f.world().staticColliders();
  ASSERT_EQ(fixed.size(), 3u);
  EXPECT_EQ(fixed[0]->gameObject().name, floor.name);
  EXPECT_EQ(fixed[1], &wallBox);
  EXPECT_EQ(fixed[2], &pillarCapsule);

  std::vector<eng::Vec3> verts;
  std::vector<int> indices;
  wallBox.appendTriangles(verts, indices);
  EXPECT_EQ(verts.size(), 8u);
  // Six faces of two triangles make 12 triangles, or 36 indices, over 8 shared corners.
  EXPECT_EQ(indices.size(), 36u);
  for (eng::Vec3 p : verts) {  // turned a quarter: 0.5 along x, 4 along z
    EXPECT_NEAR(std::abs(p.x - 2.0f), 0.25f, 1e-4f);
    EXPECT_NEAR(std::abs(p.z), 2.0f, 1e-4f);
  }
  expectOutwards(verts, indices, {2, 1, 0});

  // appendTriangles adds to what is there, so the wall's triangles have to go first.
  verts.clear();
  indices.clear();
  pillarCapsule.appendTriangles(verts, indices);
  float top = -1e9f, bottom = 1e9f;
  for (eng::Vec3 p : verts) {
    top = std::max(top, p.y);
    bottom = std::min(bottom, p.y);
  }
  EXPECT_NEAR(top, 2.0f, 1e-4f);
  EXPECT_NEAR(bottom, 0.0f, 1e-4f);
  expectOutwards(verts, indices, {-4, 1, 0});
}

TEST(Queries, MeshTrianglesComeInWorldSpace) {
  Fixture f;
  eng::GameObject& go = f.object("Ground", {10, 0, 0});
  auto& mc = go.addComponent<eng::MeshCollider>();
  auto mesh = std::make_shared<eng::TriangleMesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  mesh->indices = {0, 2, 1};
  mc.mesh = mesh;
  // One vertex is already in the list. The new indices must be shifted by it, turning 0, 2, 1 into
  // 1, 3, 2, and the old vertex must stay as it was.
  std::vector<eng::Vec3> verts{{7, 7, 7}};
  std::vector<int> indices;
  mc.appendTriangles(verts, indices);
  EXPECT_EQ(verts, (std::vector<eng::Vec3>{{7, 7, 7}, {10, 0, 0}, {11, 0, 0}, {10, 0, 1}}));
  EXPECT_EQ(indices, (std::vector<int>{1, 3, 2}));
}

}  // namespace
