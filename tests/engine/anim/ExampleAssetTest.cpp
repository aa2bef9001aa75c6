// The example rig, clips and machine of levels/templates/anim_example.json, as a level uses them.
#include "AnimFixture.h"

namespace {

using anim_test::World;

// The level holds only the include and one object made from its template. The caller supplies the
// components and so decides whether anything answers the strike clip's event.
std::string exampleLevel(const std::string& components) {
  return R"({ "include": ["templates/anim_example.json"],
              "objects": [ { "template": "AnimExampleRig", "name": "Dummy", "components": )" +
         components + " } ] }";
}
// The level text comes from memory, but the loader gets this path with it, so that the include is
// looked up relative to levels/.
const std::string kFile = std::string(WARRIOR_SOURCE_DIR) + "/levels/example_test.json";

TEST(ExampleAsset, WalksStrikesOnceAndComesBack) {
  World w;
  w.load(exampleLevel(R"([ { "type": "StateMachine", "machine": "example.machine" }, { "type": "Recorder" } ])"),
         kFile);
  auto& sm = w.machine("/Dummy");
  EXPECT_EQ(sm.stateName(), "idle");
  sm.setBool("walk", true);
  w.run(0.5f, 1.0f / 60.0f);
  EXPECT_EQ(sm.stateName(), "walk");
  EXPECT_NE(w.object("/Dummy").transform().find("Hips/LegL")->localRotation(), eng::Quat(1, 0, 0, 0));
  sm.setTrigger("strike");
  w.run(0.5f, 1.0f / 60.0f);
  EXPECT_EQ(sm.stateName(), "strike");
  EXPECT_EQ(w.recorder("/Dummy").count("StrikeHit"), 1);
  w.run(1.0f, 1.0f / 60.0f);
  EXPECT_EQ(sm.stateName(), "walk");  // strike ends into idle, and "walk" still holds
  EXPECT_EQ(w.recorder("/Dummy").count("StrikeHit"), 1);
}

// The same level as above without the Recorder. The mistake depends on the object that uses the
// clip, so the error's file and path lead to the event in the included file while the message
// names /Dummy.
TEST(ExampleAsset, AnEventNobodyAnswersPointsIntoTheIncludedFile) {
  World w;
  const eng::LoadError e =
      w.refuse(exampleLevel(R"([ { "type": "StateMachine", "machine": "example.machine" } ])"), kFile);
  EXPECT_EQ(e.file, std::string(WARRIOR_SOURCE_DIR) + "/levels/templates/anim_example.json");
  EXPECT_EQ(e.path, "/assets/example.strike/events/0/call");
  EXPECT_NE(e.expected.find("/Dummy"), std::string::npos) << e.message();
}

}  // namespace
