/*
 * Loads levels from JSON text and from files, then checks either the scene that results or the
 * error that refuses it. The Guard component declared here has fields of many kinds, so one level
 * can exercise plain values, lists, references and prototypes together. A successful load hands
 * back a scene that has not started; it runs once the engine receives it. A refused load is judged
 * by the file, the JSON path and the words saying what was expected, and a table holds most of
 * those cases.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/LevelLoader.h"

namespace {

// Not a component but a plain value inside a component's list, so it describes its fields through
// eng::Fields instead of a TypeBuilder.
struct Item {
  std::string label;
  int price = 0;
  static void reflect(eng::Fields<Item>& f) { f.field("label", &Item::label).field("price", &Item::price); }
};

// Defaults differ from the values the levels set (speed 1 against 2.5, alert false against true),
// so a field that was never loaded shows up in the checks.
struct Guard : eng::Component {
  float speed = 1.0f;
  bool alert = false;
  eng::Vec3 home{0.0f};
  eng::Vec4 colour{1.0f};
  std::string motto;
  eng::Transform* target = nullptr;
  Guard* buddy = nullptr;
  eng::GameObject* spawn = nullptr;
  std::vector<Item> items;
  std::vector<eng::Transform*> points;
  static void reflect(eng::TypeBuilder<Guard>& t) {
    t.field("speed", &Guard::speed)
        .field("alert", &Guard::alert)
        .field("home", &Guard::home)
        .field("colour", &Guard::colour)
        .field("motto", &Guard::motto)
        .field("target", &Guard::target)
        .field("buddy", &Guard::buddy)
        .field("spawn", &Guard::spawn)
        .field("items", &Guard::items)
        .field("points", &Guard::points);
  }
};

// Has no fields, so a component entry with nothing but its type must load too.
struct Marker : eng::Component {};

// The loader is built from the engine, so the engine must be declared first. Both types are
// registered before any load, as an unregistered name is refused.
struct Fixture {
  eng::Engine engine;
  eng::LevelLoader loader{engine};
  Fixture() {
    engine.types().add<Guard>("Guard");
    engine.types().add<Marker>("Marker");
  }
};

// S1 and S2 come from one template and differ in what they override. S1 refers to S2 before S2
// appears in the text, which works only if references are resolved after the objects exist.
const char* kGood = R"({
  "name": "Test level",
  "settings": {"gravity": -9.81},
  "templates": {
    "Soldier": {"name": "Soldier", "tag": "mogollar",
      "components": [{"type": "Guard", "speed": 2.5, "target": "./Head"}],
      "children": [{"name": "Head", "position": [0, 1.8, 0]}]}
  },
  "objects": [
    {"name": "Player", "tag": "viking", "position": [1, 0, 2], "rotation": [0, 90, 0],
     "components": [{"type": "Marker"}]},
    {"name": "Enemies", "children": [
      {"template": "Soldier", "name": "S1", "position": [5, 0, 0],
       "components": [{"type": "Guard", "alert": true, "buddy": "/Enemies/S2", "spawn": "@Soldier",
                       "colour": "#ff8000", "items": [{"label": "Balta", "price": 100}],
                       "points": ["/Player", "/Enemies/S2/Head"]}]},
      {"template": "Soldier", "name": "S2", "active": false,
       "children": [{"name": "Head", "position": [0, 2, 0]}, {"name": "Hat"}]}
    ]}
  ]
})";

TEST(LevelLoader, BuildsObjectsTemplatesAndReferences) {
  Fixture f;
  auto r = f.loader.loadText(kGood, "good.json", 3);
  ASSERT_TRUE(r) << r.error.message();
  eng::Scene& s = *r.scene;
  EXPECT_EQ(s.name(), "Test level");
  EXPECT_EQ(s.buildIndex(), 3);
  EXPECT_EQ(s.settings()["gravity"].get<double>(), -9.81);
  auto* s1 = s.findByPath("/Enemies/S1");
  auto* s2 = s.findByPath("/Enemies/S2");
  ASSERT_TRUE(s1 && s2);
  auto* g1 = s1->component<Guard>();
  ASSERT_NE(g1, nullptr);
  EXPECT_EQ(s1->tag, "mogollar");
  // The template and the instance each list a Guard, and both sets of values are found on the same
  // component: the instance's entry is merged into the template's, field by field.
  EXPECT_FLOAT_EQ(g1->speed, 2.5f);                 // from the template
  EXPECT_TRUE(g1->alert);                           // from the instance
  EXPECT_EQ(g1->target, s1->transform().child(0));  // "./Head" is the instance's own head
  EXPECT_EQ(g1->buddy, s2->component<Guard>());
  ASSERT_NE(g1->spawn, nullptr);
  EXPECT_FALSE(g1->spawn->activeInHierarchy());  // a prototype, kept inactive
  // The green part of "#ff8000" is hex 80, which is 128 of 255, about 0.502.
  EXPECT_NEAR(g1->colour.g, 128.0f / 255.0f, 1e-6f);
  ASSERT_EQ(g1->items.size(), 1u);
  EXPECT_EQ(g1->items[0].label, "Balta");
  ASSERT_EQ(g1->points.size(), 2u);
  EXPECT_EQ(g1->points[1], s2->transform().child(0));
  EXPECT_FLOAT_EQ(s2->transform().child(0)->localPosition().y, 2.0f);  // override of a template child
  // "Head" matches the template's child by name and changes it, while "Hat" matches none and is
  // added: 1 + 1 = 2, not 3.
  EXPECT_EQ(s2->transform().childCount(), 2);                          // plus an added child
  EXPECT_FALSE(s2->activeSelf());
  // The player is turned 90 degrees about y, which brings forward onto the x axis; the tolerance
  // allows for rounding in the rotation.
  EXPECT_NEAR(s.findByPath("/Player")->transform().forward().x, 1.0f, 1e-5f);
}

TEST(LevelLoader, AReferencePicksOneOfSiblingsThatShareAName) {
  Fixture f;
  auto r = f.loader.loadText(R"({"objects": [{"name": "L", "children": [{"name": "R"}, {"name": "R"}]},
                                 {"name": "A", "components": [{"type": "Guard", "target": "/L/R[1]"}]}]})",
                             "pick.json");
  ASSERT_TRUE(r) << r.error.message();
  // The index counts from 0 among the siblings of that name, so "[1]" is the second R. Without an
  // index the same path is refused, as the table below shows.
  EXPECT_EQ(r.scene->findByPath("/A")->component<Guard>()->target, r.scene->findByPath("/L")->transform().child(1));
}

// An instance's reference replaces its template's, even one the level could not resolve;
// null clears it, and a longer list does not leave the template's entries pending.
TEST(LevelLoader, AnInstancesReferencesReplaceItsTemplates) {
  Fixture f;
  auto r = f.loader.loadText(R"({
    "templates": {"T": {"name": "T", "components": [{"type": "Guard", "target": "/Nowhere", "spawn": "/Nowhere",
                                                       "buddy": "/Nowhere", "points": ["/Nowhere"]}]}},
    "objects": [
      {"name": "A"}, {"name": "B"}, {"name": "C"},
      {"template": "T", "name": "I", "components": [{"type": "Guard", "target": "/B", "spawn": null, "buddy": null,
                                                     "points": ["/A", "/B", "/C"]}]}]})",
                             "override.json");
  // Loading at all is half the test: a "/Nowhere" still waiting to be resolved would refuse the
  // level as a dangling reference.
  ASSERT_TRUE(r) << r.error.message();
  auto* g = r.scene->findByPath("/I")->component<Guard>();
  EXPECT_EQ(g->target, &r.scene->findByPath("/B")->transform());
  EXPECT_EQ(g->spawn, nullptr);
  EXPECT_EQ(g->buddy, nullptr);
  // The template's list had one entry and the instance's has three, so the first slot is where a
  // leftover reference would collide with a new one.
  ASSERT_EQ(g->points.size(), 3u);
  EXPECT_EQ(g->points[0], &r.scene->findByPath("/A")->transform());
  EXPECT_EQ(g->points[2], &r.scene->findByPath("/C")->transform());
}

TEST(LevelLoader, NothingRunsBeforeTheSceneStarts) {
  Fixture f;
  auto r = f.loader.loadText(kGood, "good.json");
  ASSERT_TRUE(r);
  // The pointer stays good after the scene is handed over below, because the move passes on
  // ownership and leaves the objects in place.
  auto* g = r.scene->findByPath("/Enemies/S1")->component<Guard>();
  EXPECT_FALSE(g->running());
  f.engine.setScene(std::move(r.scene));
  EXPECT_TRUE(g->running());
}

// One refused level: its text, the exact path the error must carry and a fragment of what it must
// say was expected.
struct Broken {
  const char* name;
  const char* json;
  const char* path;
  const char* expectedPart;
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class Refused : public ::testing::TestWithParam<Broken> {};

// The path is compared whole but the expectation only in part, so wording may grow around the
// fragment. The path must also appear in the full message, which is what a level's writer reads.
TEST_P(Refused, NamesFileJsonPathAndWhatWasExpected) {
  const Broken& b = GetParam();
  Fixture f;
  auto r = f.loader.loadText(b.json, "broken.json");
  ASSERT_FALSE(r) << b.name;
  EXPECT_EQ(r.error.file, "broken.json") << b.name;
  EXPECT_EQ(r.error.path, b.path) << b.name << ": " << r.error.message();
  EXPECT_NE(r.error.expected.find(b.expectedPart), std::string::npos) << b.name << ": " << r.error.message();
  EXPECT_NE(r.error.message().find(b.path), std::string::npos);
}

// Errors point at the place to edit: a missing name is reported at "/name" though the key is
// absent, and a bad template field under "/templates", not at the object using it. Two cases test
// number ranges: 4e444 is too large for a double, while 1e300 fits a double but not a float, whose
// limit is about 3.4e38. With two siblings named R the valid indices are 0 and 1, so "[2]" is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Table, Refused,
    ::testing::Values(
        Broken{"syntax", R"({"objects": [ {"name": "A",, } ]})", "/", "valid JSON (line 1"},
        Broken{"not an object", R"([1, 2])", "/", "a level object"},
        Broken{"unknown top key", R"({"objekts": []})", "/objekts", "one of the keys"},
        Broken{"missing name", R"({"objects": [{"tag": "x"}]})", "/objects/0/name", "a non-empty object name"},
        Broken{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
               "/objects/0/components/0/type", "a registered component type"},
        Broken{"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Guard", "sped": 1}]}]})",
               "/objects/0/components/0/sped", "a field of Guard"},
        Broken{"wrong type", R"({"objects": [{"name": "A", "components": [{"type": "Guard", "speed": "fast"}]}]})",
               "/objects/0/components/0/speed", "a number"},
        Broken{"wrong vector", R"({"objects": [{"name": "A", "position": [1, 2]}]})", "/objects/0/position",
               "an array of 3 numbers"},
        Broken{
            "bad list entry",
            R"({"objects": [{"name": "A", "components": [{"type": "Guard", "items": [{"label": "x", "price": 1.5}]}]}]})",
            "/objects/0/components/0/items/0/price", "an integer"},
        Broken{"dangling reference",
               R"({"objects": [{"name": "A", "components": [{"type": "Guard", "target": "/Nobody"}]}]})",
               "/objects/0/components/0/target", "an existing object"},
        Broken{
            "duplicate name on a path",
            R"({"objects": [{"name": "B"}, {"name": "B"}, {"name": "A", "components": [{"type": "Guard", "target": "/B"}]}]})",
            "/objects/2/components/0/target", "a unique path"},
        Broken{"shared name deeper on a path",
               R"({"objects": [{"name": "L", "children": [{"name": "R"}, {"name": "R"}]},
                   {"name": "A", "components": [{"type": "Guard", "target": "/L/R"}]}]})",
               "/objects/1/components/0/target", "2 objects named \"R\" under /L"},
        Broken{"index past the shared names",
               R"({"objects": [{"name": "L", "children": [{"name": "R"}, {"name": "R"}]},
                   {"name": "A", "components": [{"type": "Guard", "target": "/L/R[2]"}]}]})",
               "/objects/1/components/0/target", "an existing object (\"/L/R[2]\": only 2"},
        Broken{"missing component on reference",
               R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "Guard", "buddy": "/B"}]}]})",
               "/objects/1/components/0/buddy", "Guard component"},
        Broken{"missing template", R"({"objects": [{"template": "Ghost", "name": "A"}]})", "/objects/0/template",
               "a known template"},
        Broken{"missing prototype",
               R"({"objects": [{"name": "A", "components": [{"type": "Guard", "spawn": "@Ghost"}]}]})",
               "/objects/0/components/0/spawn", "a known template"},
        Broken{"bad field inside a template",
               R"({"templates": {"T": {"name": "T", "components": [{"type": "Guard", "speed": true}]}},
                   "objects": [{"template": "T", "name": "A"}]})",
               "/templates/T/components/0/speed", "a number"},
        Broken{"relative reference outside a template",
               R"({"objects": [{"name": "A", "components": [{"type": "Guard", "target": "./X"}]}]})",
               "/objects/0/components/0/target", "absolute path"},
        Broken{"number beyond a double",
               R"({"objects": [{"name": "A", "components": [{"type": "Guard", "speed": 4e444}]}]})",
               "/objects/0/components/0/speed", "a number within the range of a double"},
        Broken{"number beyond a float", R"({"objects": [{"name": "A", "position": [0, 1e300, 0]}]})",
               "/objects/0/position", "within the range of a 32-bit float"},
        Broken{"include from outside the levels folder", R"({"include": ["../elsewhere/shared.json"]})", "/include/0",
               "a file inside the levels folder"},
        Broken{"include by absolute path", R"({"include": ["/etc/passwd"]})", "/include/0",
               "a file inside the levels folder"},
        Broken{"template containing itself",
               R"({"templates": {"T": {"template": "T", "name": "T"}}, "objects": [{"template": "T", "name": "A"}]})",
               "/templates/T/template", "does not contain itself"}),
    [](const auto& tc) {
      // GoogleTest does not accept spaces in the name of a parameterised test, so "wrong type"
      // becomes "wrong_type". A new row's name must therefore be unique and hold only letters,
      // digits, underscores and spaces.
      std::string n = tc.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(LevelLoader, IncludesSharedTemplatesFromAnotherFile) {
  Fixture f;
  const auto dir = std::filesystem::temp_directory_path() / "warrior_loader_test";
  std::filesystem::create_directories(dir / "templates");
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // loader opens it.
  std::ofstream(dir / "templates" / "shared.json") << R"({"templates": {"Crate": {"name": "Crate", "tag": "prop"}}})";
  std::ofstream(dir / "level.json") << R"({"include": ["templates/shared.json"],
                                           "objects": [{"template": "Crate", "name": "C1"}]})";
  // The include is written relative to the level, so it is found only because the templates folder
  // lies beside level.json.
  auto r = f.loader.loadFile((dir / "level.json").string());
  ASSERT_TRUE(r) << r.error.message();
  EXPECT_EQ(r.scene->findByPath("/C1")->tag, "prop");
  auto missing = f.loader.loadFile((dir / "nothing.json").string());
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.message().find("cannot be opened"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// Objects inside objects, nested beyond any level: refused with a message, not a crashed stack.
TEST(LevelLoader, NestingTooDeepIsRefused) {
  // Each step nests an object and a list, so 150 steps already give some 300 levels of JSON, and
  // 9000 give enough to exhaust the stack of a reader that recursed without a limit.
  for (int depth : {150, 9000}) {
    SCOPED_TRACE(depth);
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    // Closes one list and one object for each step above; the last pair closes the level. The text
    // is valid JSON, so depth is the only ground for refusing it.
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "]}";
    Fixture f;
    auto r = f.loader.loadText(text, "deep.json");
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.expected.find("nested at most"), std::string::npos) << r.error.message();
  }
  // Templates placed inside templates nest deeply without the file doing so.
  std::string chain = R"({"templates": {)";
  // Each template holds the next as a child, from T0 down to T400, so one object would unfold into
  // 401 nested ones while the text stays a few levels deep. A limit on the JSON alone would miss
  // this; the objects have to be counted as they are built.
  for (int i = 0; i < 400; ++i)
    chain += "\"T" + std::to_string(i) + R"(": {"name": "N", "children": [{"template": "T)" + std::to_string(i + 1) +
             "\"}]}, ";
  // The leaf ends the chain with a template that exists, so the load cannot be refused for an
  // unknown template or for one that contains itself.
  chain += R"("T400": {"name": "Leaf"}}, "objects": [{"template": "T0"}]})";
  Fixture f;
  auto r = f.loader.loadText(chain, "chain.json");
  ASSERT_FALSE(r);
  // Asks for "objects nested", not just "nested", to tell this limit from the one on the JSON
  // text.
  EXPECT_NE(r.error.expected.find("objects nested at most"), std::string::npos) << r.error.message();
}

TEST(LevelLoader, ALevelThatIsNotARegularFileIsRefused) {
  Fixture f;
  // This device never reaches an end of file, so the kind of file has to be settled before its
  // contents are read to the end.
  auto device = f.loader.loadFile("/dev/zero");
  ASSERT_FALSE(device);
  EXPECT_NE(device.error.message().find("not a regular file"), std::string::npos) << device.error.message();
  // The temporary folder serves as a path that exists but is no file, which must give a message of
  // its own.
  auto folder = f.loader.loadFile(std::filesystem::temp_directory_path().string());
  ASSERT_FALSE(folder);
  EXPECT_NE(folder.error.message().find("is a folder"), std::string::npos) << folder.error.message();
}

}  // namespace
