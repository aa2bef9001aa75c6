#include <gtest/gtest.h>

#include "engine/render/UnitMeshes.h"

namespace {

std::string meshName(const ::testing::TestParamInfo<eng::UnitMesh>& info) {
  constexpr const char* kNames[] = {"Cube", "Sphere", "Cylinder", "Plane"};
  return kNames[static_cast<int>(info.param)];
}

class UnitMeshes : public ::testing::TestWithParam<eng::UnitMesh> {};

TEST_P(UnitMeshes, TrianglesFaceOutwardWithUnitNormalsWithinTheUnitBox) {
  const eng::MeshData m = eng::makeUnitMesh(GetParam());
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
    const eng::Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(n), 0.0f) << "degenerate triangle " << i / 3;
    EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3 << " faces inward";
  }
}

INSTANTIATE_TEST_SUITE_P(All, UnitMeshes,
                         ::testing::Values(eng::UnitMesh::Cube, eng::UnitMesh::Sphere, eng::UnitMesh::Cylinder,
                                           eng::UnitMesh::Plane),
                         meshName);

}  // namespace
