// The lines of the level-exit exchange and of a conversation: a level holding fewer than the
// steps can reach is refused at load, at the list itself.
#include <gtest/gtest.h>

#include "dialog/DialogRegistration.h"
#include "engine/Engine.h"
#include "engine/LevelLoader.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/Ui.h"

namespace {

// Builds a JSON array of n numbered strings, with a comma before each but the first: lines(3)
// gives ["0", "1", "2"] and lines(0) gives [].
std::string lines(int n) {
  std::string out = "[";
  for (int k = 0; k < n; ++k) out += (k ? ", \"" : "\"") + std::to_string(k) + "\"";
  return out + "]";
}

// Char is the second object and holds one component, which is why refusals are expected under
// /objects/1/components/0/. `fields` must not end in a comma, since the closing brace follows it
// directly.
std::string level(const std::string& type, const std::string& fields) {
  return R"({ "objects": [ { "name": "A" }, { "name": "Char", "components": [ { "type": ")" + type + R"(", )" + fields +
         " } ] } ] }";
}

TEST(DialogLines, AListShorterThanTheStepsReachIsRefusedAtItsPlace) {
  eng::Engine engine;
  eng::registerPhysicsTypes(engine);
  eng::ui::registerUi(engine);
  dialog::registerDialog(engine);
  struct Case {
    const char* type;
    const char* field;
    int enough;
    std::string others;
  };
  // Both base strings hold every list at exactly the length required, so the field under test is
  // the only one that can be short. They end in a comma because each case appends that field once
  // more.
  const std::string exchange =
      R"("EnemyAnswer": )" + lines(6) + R"(, "ButonEvet": )" + lines(4) + R"(, "ButonHayir": )" + lines(4) + ", ";
  const std::string talk = R"("bizspeak": )" + lines(5) + R"(, "karsispeak": )" + lines(3) + ", ";
  const Case cases[] = {
      {"GameDialog2", "EnemyAnswer", 6, exchange},
      {"GameDialog2", "ButonEvet", 4, exchange},
      {"GameDialog2", "ButonHayir", 4, exchange},
      {"Talk", "bizspeak", 5, talk},
      {"Talk", "karsispeak", 3, talk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    // The field read last wins over the full list written before it.
    const std::string shorter = c.others + "\"" + c.field + "\": " + lines(c.enough - 1);
    eng::LoadResult refused = eng::LevelLoader(engine).loadText(level(c.type, shorter), "short.json");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error.path, std::string("/objects/1/components/0/") + c.field);
    EXPECT_NE(refused.error.expected.find("at least " + std::to_string(c.enough)), std::string::npos)
        << refused.error.expected;

    // The other side of the limit: the same field at exactly the required count has to load, so
    // the check can't be stricter than the steps need.
    const std::string exact = c.others + "\"" + c.field + "\": " + lines(c.enough);
    eng::LoadResult loaded = eng::LevelLoader(engine).loadText(level(c.type, exact), "exact.json");
    EXPECT_TRUE(loaded) << loaded.error.message();
  }
}

}  // namespace
