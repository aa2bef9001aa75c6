// Broken clips and state machines refuse the level at the JSON path of the mistake.
#include <functional>

#include "AnimFixture.h"

namespace {

using Json = nlohmann::json;
using anim_test::World;

// The smallest level that loads and still gives the table rows something to break: a track, an
// event, a bool and an int parameter, two states and a transition. Rows index into it, so order
// matters: the Recorder is component 0 and answers the event "A", the StateMachine is component 1.
Json validLevel() {
  return Json::parse(R"({
    "assets": {
      "c": { "length": 1, "tracks": [ { "path": "Arm", "rotation": [[0, [0, 0, 0]], [0.5, [10, 0, 0]]] } ],
             "events": [ { "time": 0.5, "call": "A" } ] },
      "m": { "parameters": { "b": "bool", "n": "int" },
             "states": [ { "name": "s", "clip": "c" }, { "name": "t" } ],
             "transitions": [ { "from": "s", "to": "t", "when": ["b"] } ] } },
    "objects": [ { "name": "Guy", "children": [ { "name": "Arm" } ],
                   "components": [ { "type": "Recorder" }, { "type": "StateMachine", "machine": "m" } ] } ] })");
}

// One mistake: breakIt edits a fresh copy of the valid level, path must equal the reported JSON
// path in full, and expected need only occur somewhere in the message.
struct Broken {
  const char* name;
  std::function<void(Json&)> breakIt;
  const char* path;
  const char* expected;  // part of the message
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class LoadErrors : public testing::TestWithParam<Broken> {};

TEST_P(LoadErrors, NameTheJsonPath) {
  const Broken& b = GetParam();
  World w;
  Json level = validLevel();
  b.breakIt(level);
  const eng::LoadError e = w.refuse(level.dump());
  EXPECT_EQ(e.file, "test.json");
  EXPECT_EQ(e.path, b.path);
  EXPECT_NE(e.expected.find(b.expected), std::string::npos) << e.message();
}

// The non-const operator[] inserts a missing key, which lets rows add keys such as
// "speedParameter" or "default". It also means that a key misspelt in a row adds a new entry
// instead of failing here.
Json& m(Json& l) { return l["assets"]["m"]; }
Json& c(Json& l) { return l["assets"]["c"]; }
Json& components(Json& l) { return l["objects"][0]["components"]; }

const Broken kBroken[] = {
    {"unknown_parameter_in_condition", [](Json& l) { m(l)["transitions"][0]["when"][0] = "x"; },
     "/assets/m/transitions/0/when/0", "(\"x\" is none of: b, n)"},
    {"unknown_parameter_in_comparison",
     [](Json& l) {
       // A braced list of pairs that start with strings becomes a JSON object, so this replaces
       // the shorthand "b" with {"param": "x", "op": ">", "value": 1}.
       m(l)["transitions"][0]["when"][0] = {{"param", "x"}, {"op", ">"}, {"value", 1}};
     },
     "/assets/m/transitions/0/when/0/param", "a parameter of this state machine"},
    {"unknown_speed_parameter", [](Json& l) { m(l)["states"][0]["speedParameter"] = "x"; },
     "/assets/m/states/0/speedParameter", "a parameter of this state machine"},
    {"speed_parameter_not_float", [](Json& l) { m(l)["states"][0]["speedParameter"] = "n"; },
     "/assets/m/states/0/speedParameter", "a float parameter"},
    {"comparison_on_a_bool",
     [](Json& l) {
       m(l)["transitions"][0]["when"][0] = {{"param", "b"}, {"op", ">"}, {"value", 1}};
     },
     "/assets/m/transitions/0/when/0/op", "\"true\" or \"false\""},
    {"bool_shorthand_on_an_int", [](Json& l) { m(l)["transitions"][0]["when"][0] = "n"; },
     "/assets/m/transitions/0/when/0", "a bool or trigger parameter"},
    {"comparison_without_value",
     [](Json& l) {
       // The expected path stops at the condition itself, because a missing "value" has no path of
       // its own.
       m(l)["transitions"][0]["when"][0] = {{"param", "n"}, {"op", "=="}};
     },
     "/assets/m/transitions/0/when/0", "a \"value\""},
    {"unknown_parameter_type", [](Json& l) { m(l)["parameters"]["b"] = "boolean"; }, "/assets/m/parameters/b",
     "a parameter type"},
    {"unknown_target_state", [](Json& l) { m(l)["transitions"][0]["to"] = "u"; }, "/assets/m/transitions/0/to",
     "(\"u\" is none of: s, t)"},
    {"unknown_default_state", [](Json& l) { m(l)["default"] = "u"; }, "/assets/m/default",
     "a state of this state machine"},
    {"duplicate_state", [](Json& l) { m(l)["states"][1]["name"] = "s"; }, "/assets/m/states/1/name", "not used twice"},
    {"unknown_clip", [](Json& l) { m(l)["states"][0]["clip"] = "nope"; }, "/assets/m/states/0/clip",
     "\"nope\" is not an asset"},
    {"unknown_state_key", [](Json& l) { m(l)["states"][0]["clipp"] = "c"; }, "/assets/m/states/0/clipp",
     "one of the keys"},
    {"unknown_machine", [](Json& l) { components(l)[1]["machine"] = "nope"; }, "/objects/0/components/1/machine",
     "a state machine in the level's assets"},
    {"event_no_component_answers", [](Json& l) { components(l).erase(0); }, "/assets/c/events/0/call",
     "an operation of a component on /Guy (\"A\" is none of: reset)"},
    {"clip_player_event_no_component_answers",
     [](Json& l) { components(l) = Json::parse(R"([ { "type": "ClipPlayer", "clips": ["c"] } ])"); },
     "/assets/c/events/0/call", "an operation of a component on /Guy"},
    {"keys_out_of_order", [](Json& l) { c(l)["tracks"][0]["rotation"][1][0] = 0.0; }, "/assets/c/tracks/0/rotation/1/0",
     "a key time after the previous key's"},
    {"key_after_the_end", [](Json& l) { c(l)["length"] = 0.25; }, "/assets/c/tracks/0/rotation",
     "key times within the clip's length"},
    {"event_after_the_end",
     [](Json& l) {
       // The rotation key at 0.5 would also lie past the new length of 0.25 and be a second
       // mistake, so the tracks go and the event at 0.5 is the only one left.
       c(l)["tracks"] = Json::array();
       c(l)["length"] = 0.25;
     },
     "/assets/c/events/0/time", "an event time within the clip's length"},
    {"rotation_of_two_numbers",
     [](Json& l) {
       // Two plain numbers make a JSON array, [1, 2]: neither the three values of Euler degrees
       // nor the four of a quaternion.
       c(l)["tracks"][0]["rotation"][0][1] = {1, 2};
     },
     "/assets/c/tracks/0/rotation/0/1", "Euler degrees [pitch, yaw, roll] or a quaternion [x, y, z, w]"},
    {"track_without_keys", [](Json& l) { c(l)["tracks"][0].erase("rotation"); }, "/assets/c/tracks/0",
     "\"position\", \"rotation\" or \"scale\" keys"},
};

INSTANTIATE_TEST_SUITE_P(Table, LoadErrors, testing::ValuesIn(kBroken), [](const auto& p) { return p.param.name; });

// Guards the table above: if the untouched level were refused, a row could pass for the wrong
// reason. The machine names no default state, so the first one listed, "s", is current before any
// tick.
TEST(AnimLoad, TheValidLevelLoads) {
  World w;
  w.load(validLevel().dump());
  EXPECT_EQ(w.machine("/Guy").stateName(), "s");
}

TEST(AnimLoad, QuaternionKeysAreReadAsXYZW) {
  World w;
  Json level = validLevel();
  // The single key holds after its time too. The half angle is 45 degrees, whose sine (y) and
  // cosine (w) are both 0.7071068.
  c(level)["tracks"][0]["rotation"] = Json::parse("[[0, [0, 0.7071068, 0, 0.7071068]]]");  // 90 degrees of yaw
  w.load(level.dump());
  w.run(0.1f, 0.1f);
  EXPECT_NEAR(w.object("/Guy").transform().find("Arm")->localEulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
