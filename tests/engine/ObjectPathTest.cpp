/*
 * Resolves paths of object names in a small fixed scene that is never started. A lookup gives
 * either the transform it found or an error text, and findByPath must agree with it by returning
 * the same object or null. The table covers indexes, steps upwards, shared names and missing ones,
 * and a last test does relative lookups from a transform.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

namespace {

// /List holds a template and three rows of one name; /Other shares a root name with nothing.
struct Rows {
  // Declared before the scene because the scene is made by it. Members are destroyed in reverse,
  // so the scene goes first.
  eng::Engine engine;
  std::unique_ptr<eng::Scene> scene = engine.makeScene("s");
  Rows() {
    auto& list = scene->create("List");
    scene->create("Template", &list.transform());
    // The rows share a name but their children differ, so reaching "c" proves that the third row
    // was the one chosen.
    for (const char* label : {"a", "b", "c"}) {
      auto& row = scene->create("Row", &list.transform());
      scene->create(label, &row.transform());
    }
    scene->create("Twin");
    scene->create("Twin");
  }
};

struct PathCase {
  const char* path;
  // Each table row sets either this or the error, and the test branches on which one is null.
  const char* found;  // path of what it names, or null
  const char* error;  // part of the reason when it names nothing
};

class ObjectPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ObjectPaths, APathNamesOneObjectOrSaysWhyNot) {
  const PathCase c = GetParam();
  Rows r;
  const eng::PathLookup got = r.scene->lookup(c.path);
  if (c.found) {
    // Must stop the test on failure, since the next lines dereference the result.
    ASSERT_TRUE(got) << got.error;
    EXPECT_EQ(got.found->gameObject().path(), c.found);
    EXPECT_EQ(r.scene->findByPath(c.path), &got.found->gameObject());
  } else {
    EXPECT_FALSE(got);
    EXPECT_NE(got.error.find(c.error), std::string::npos) << got.error;
    EXPECT_EQ(r.scene->findByPath(c.path), nullptr);
  }
}

// Indexes count from zero among siblings of one name. "/List/Row[1]/../Row[2]/c" enters the second
// row, climbs back to List and goes down through the third. A shared name without an index is
// refused even midway: "/List/Row/a" fails although just one row has an "a".
INSTANTIATE_TEST_SUITE_P(
    Table, ObjectPaths,
    ::testing::Values(PathCase{"/List/Template", "/List/Template", nullptr},
                      PathCase{"/List/Row[0]/a", "/List/Row[0]/a", nullptr},
                      PathCase{"/List/Row[2]", "/List/Row[2]", nullptr},
                      PathCase{"/List/Row[1]/../Row[2]/c", "/List/Row[2]/c", nullptr},
                      PathCase{"/Twin[1]", "/Twin[1]", nullptr},
                      PathCase{"/List/Row", nullptr, "3 objects named \"Row\" under /List (pick one with \"Row[0]\""},
                      PathCase{"/List/Row/a", nullptr, "3 objects named \"Row\""},
                      PathCase{"/Twin", nullptr, "2 objects named \"Twin\" under /"},
                      PathCase{"/List/Row[3]", nullptr, "only 3 objects named \"Row\" under /List, no [3]"},
                      PathCase{"/List/Nope", nullptr, "nothing named \"Nope\" under /List"},
                      PathCase{"List", nullptr, "not a path from the scene's roots"}));

TEST(ObjectPaths, RelativeLookupsFromATransformRefuseSharedNamesToo) {
  Rows r;
  eng::Transform& list = r.scene->findByPath("/List")->transform();
  EXPECT_EQ(list.find("Row"), nullptr);
  // Checked for null first, as the next line follows the pointer.
  ASSERT_NE(list.find("Row[1]/b"), nullptr);
  EXPECT_EQ(list.find("Row[1]/b")->gameObject().name, "b");
  EXPECT_EQ(list.find(""), &list);
}

}  // namespace
