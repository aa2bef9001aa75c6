// Values in and out of the store: kinds, defaults, exact floats, exact keys.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

// The inner scope closes the first store before the second opens the same file, so each value
// checked below has been through the disk.
TEST(PrefsValues, AllKindsSurviveAReopenBitForBit) {
  test::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  // The two limits catch a store that narrows or wraps a 32-bit integer. All three arrays hold
  // five values, the count both loops use, so a value added to one needs one in the others and a
  // new bound.
  const std::int32_t ints[] = {0, -1, 250, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()};
  const float floats[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                          std::bit_cast<float>(0x7fc00123u) /* a NaN with a payload */};
  // The explicit length 3 keeps the zero byte and the "b" after it; built from the literal alone,
  // the string would end at "a".
  const std::string texts[] = {"", "High", "İksir ve Mızrak", std::string("a\0b", 3),
                               std::string(Prefs::kMaxTextBytes, 'x') /* the longest text read */};
  {
    Prefs prefs = Prefs::open(file);
    ASSERT_TRUE(prefs.savesToDisk());
    for (std::size_t i = 0; i < 5; ++i) {
      prefs.setInt("int" + std::to_string(i), ints[i]);
      prefs.setFloat("real" + std::to_string(i), floats[i]);
      prefs.setString("text" + std::to_string(i), texts[i]);
    }
  }
  Prefs prefs = Prefs::open(file);
  EXPECT_TRUE(prefs.warnings().empty());
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The fallbacks 7, 7.0f and "default" match none of the stored values, so a lost key fails
    // here instead of passing by luck.
    EXPECT_EQ(prefs.getInt("int" + std::to_string(i), 7), ints[i]);
    // Bits are compared because == would take -0.0f for 0.0f and would never match a NaN, not even
    // with itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.getFloat("real" + std::to_string(i), 7.0f)),
              std::bit_cast<std::uint32_t>(floats[i]));
    EXPECT_EQ(prefs.getString("text" + std::to_string(i), "default"), texts[i]);
  }
}

TEST(PrefsValues, MissingKeyOrOtherKindGivesTheCallersDefault) {
  Prefs prefs = Prefs::inMemory();
  prefs.setInt("anInt", 5);
  prefs.setFloat("aReal", 2.5f);
  prefs.setString("aText", "Low");

  EXPECT_EQ(prefs.getInt("missing"), 0);
  EXPECT_EQ(prefs.getFloat("missing"), 0.0f);
  EXPECT_EQ(prefs.getString("missing"), "");
  EXPECT_EQ(prefs.getInt("missing", 9), 9);
  EXPECT_FALSE(prefs.hasKey("missing"));

  // The six reads from here misread each of the three keys twice, yet only three warnings are
  // expected. The order matters too: "anInt" is first read as a float, which is why the first
  // warning speaks of a real number.
  EXPECT_EQ(prefs.getFloat("anInt", 1.5f), 1.5f);
  EXPECT_EQ(prefs.getString("anInt", "d"), "d");
  EXPECT_EQ(prefs.getInt("aReal", 3), 3);
  EXPECT_EQ(prefs.getString("aReal"), "");
  EXPECT_EQ(prefs.getInt("aText", 4), 4);
  EXPECT_EQ(prefs.getFloat("aText"), 0.0f);
  for (const char* key : {"anInt", "aReal", "aText"}) EXPECT_TRUE(prefs.hasKey(key)) << key;
  // Each key misread says so, once.
  ASSERT_EQ(prefs.warnings().size(), 3u);
  EXPECT_NE(prefs.warnings()[0].find("\"anInt\" holds an integer, not a real number"), std::string::npos)
      << prefs.warnings()[0];
}

TEST(PrefsValues, WritingAnotherKindReplacesTheValue) {
  Prefs prefs = Prefs::inMemory();
  prefs.setInt("k", 5);
  prefs.setString("k", "five");
  // Getting the fallback -1 and not 5 shows that a key has one value across all kinds.
  EXPECT_EQ(prefs.getInt("k", -1), -1);
  EXPECT_EQ(prefs.getString("k"), "five");
}

TEST(PrefsValues, PurchaseMarkerIsOwnedOnlyWhenExactlyEqual) {
  test::TempDir dir;
  // The next float up from the marker, the closest value that must still count as different.
  const float justAbove = std::nextafter(keys::Purchase0Owned, 1.0f);
  {
    Prefs prefs = Prefs::open(dir / "prefs.sqlite");
    prefs.setFloat(keys::Purchase0, keys::Purchase0Owned);
    prefs.setFloat(keys::Purchase1, justAbove);
  }
  Prefs prefs = Prefs::open(dir / "prefs.sqlite");
  EXPECT_TRUE(prefs.getFloat(keys::Purchase0) == 0.1f);
  EXPECT_FALSE(prefs.getFloat(keys::Purchase1) == keys::Purchase0Owned);
  EXPECT_EQ(prefs.getFloat(keys::Purchase1), justAbove);
  EXPECT_FALSE(prefs.getFloat(keys::Purchase3) == keys::Purchase3Owned);  // absent reads 0.0
}

TEST(PrefsValues, KeysAreExactBytesSoTurkishAndAsciiSpellingsDiffer) {
  test::TempDir dir;
  {
    Prefs prefs = Prefs::open(dir / "prefs.sqlite");
    prefs.setInt(keys::Mizrak, 7);
    prefs.setInt(keys::Iksir, 3);
    prefs.setInt(keys::Gold, 100);
    prefs.setInt("Mizrak", 1);  // ASCII i: a different key
  }
  Prefs prefs = Prefs::open(dir / "prefs.sqlite");
  EXPECT_EQ(prefs.getInt(keys::Mizrak), 7);
  EXPECT_EQ(prefs.getInt("Mizrak"), 1);
  EXPECT_EQ(prefs.getInt(keys::Iksir), 3);
  // Lookups fold neither ASCII case nor the dotted and dotless Turkish letters, in the store and
  // in the key table alike.
  for (const char* other : {"MIzrak", "Iksir", "iksir", "ıksir", "gold", "GOLD"}) {
    EXPECT_FALSE(prefs.hasKey(other)) << other;
    EXPECT_EQ(keys::find(other), nullptr) << other;
  }
  ASSERT_NE(keys::find(keys::Iksir), nullptr);
  EXPECT_EQ(keys::find(keys::Iksir)->kind, keys::Kind::Integer);
}

}  // namespace
}  // namespace eng
