/*
 * Checks the geometry of the generated unit meshes at both levels of detail, and the choice
 * between those levels. The parameterised test walks each mesh triangle by triangle, so it needs
 * no knowledge of how a shape is built. The plain tests compare index counts and ask detailFor
 * about parts of different size, distance and viewport height.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <tuple>

#include "engine/render/UnitMeshes.h"

namespace {

using Param = std::tuple<eng::UnitMesh, eng::MeshDetail>;

// Builds readable test names such as "SphereCoarse"; gtest wants them unique and without spaces.
// The name table is indexed by the enum's value, so it must keep the order of UnitMesh.
std::string meshName(const ::testing::TestParamInfo<Param>& info) {
  constexpr const char* kNames[] = {"Cube", "Sphere", "Cylinder", "Plane"};
  return std::string(kNames[static_cast<int>(std::get<0>(info.param))]) +
         (std::get<1>(info.param) == eng::MeshDetail::Fine ? "Fine" : "Coarse");
}

class UnitMeshes : public ::testing::TestWithParam<Param> {};

TEST_P(UnitMeshes, TrianglesFaceOutwardWithUnitNormalsWithinTheUnitBox) {
  const eng::MeshData m = eng::makeUnitMesh(std::get<0>(GetParam()), std::get<1>(GetParam()));
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (const auto& v : m.vertices) {
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    for (int i = 0; i < 3; ++i) EXPECT_LE(std::abs(v.position[i]), 0.5f + 1e-5f);
  }
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(m.indices[i + 2], m.vertices.size());
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    // The cross product of two edges points to the side from which the corners run
    // counter-clockwise, so it gives the winding's own normal to compare with the stored ones.
    const eng::Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area has a zero cross product, which would also fail the next check but
    // be reported as facing inward.
    ASSERT_GT(glm::length(n), 0.0f) << "degenerate triangle " << i / 3;
    EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " faces inward";
  }
}

// Four meshes at two details make eight runs.
INSTANTIATE_TEST_SUITE_P(All, UnitMeshes,
                         ::testing::Combine(::testing::Values(eng::UnitMesh::Cube, eng::UnitMesh::Sphere,
                                                              eng::UnitMesh::Cylinder, eng::UnitMesh::Plane),
                                            ::testing::Values(eng::MeshDetail::Fine, eng::MeshDetail::Coarse)),
                         meshName);

TEST(MeshDetail, CoarseMeshesHaveFewerTriangles) {
  // Doubling the coarse count asks for less than half the triangles, not merely fewer.
  for (auto mesh : {eng::UnitMesh::Sphere, eng::UnitMesh::Cylinder})
    EXPECT_LT(eng::makeUnitMesh(mesh, eng::MeshDetail::Coarse).indices.size() * 2,
              eng::makeUnitMesh(mesh, eng::MeshDetail::Fine).indices.size());
}

TEST(MeshDetail, SmallOrFarPartsAreDrawnCoarse) {
  const eng::Mat4 head = glm::scale(glm::translate(eng::Mat4(1.0f), eng::Vec3(0, 0, 3)), eng::Vec3(0.3f));
  // A 0.3 unit head 3 units away covers about 0.3 / (2 * 3 * tan(30)) * 720 = 62 pixels; in a
  // viewport 120 high it is only about 10.
  EXPECT_EQ(eng::detailFor(head, eng::Vec3(0), 60.0f, 720.0f), eng::MeshDetail::Fine);
  EXPECT_EQ(eng::detailFor(head, eng::Vec3(0), 60.0f, 120.0f), eng::MeshDetail::Coarse);
  const eng::Mat4 far = glm::scale(glm::translate(eng::Mat4(1.0f), eng::Vec3(0, 0, 80)), eng::Vec3(0.3f));
  // At 80 units the same head is little more than 2 pixels high.
  EXPECT_EQ(eng::detailFor(far, eng::Vec3(0), 60.0f, 720.0f), eng::MeshDetail::Coarse);
  // A big hill far away still fills the screen.
  const eng::Mat4 hill = glm::scale(glm::translate(eng::Mat4(1.0f), eng::Vec3(0, 0, 80)), eng::Vec3(40.0f));
  // The hill is 40 units across, about 312 pixels at this distance, so distance alone must not
  // decide.
  EXPECT_EQ(eng::detailFor(hill, eng::Vec3(0), 60.0f, 720.0f), eng::MeshDetail::Fine);
  // The eye inside a part.
  EXPECT_EQ(eng::detailFor(hill, eng::Vec3(0, 0, 80), 60.0f, 720.0f), eng::MeshDetail::Fine);
}

}  // namespace
