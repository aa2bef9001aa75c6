// Rich text parsed into coloured runs.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"

using eng::Vec4;
using eng::ui::TextRun;

namespace {

const Vec4 kBase{1, 1, 1, 1};
const Vec4 kRed{1, 0, 0, 1};
const Vec4 kGreen{0, 1, 0, 1};

// A text and the runs it should parse into. In the expected runs the two flags after the colour
// are bold and italic, and both are off when left out.
struct RichCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};

class Rich : public ::testing::TestWithParam<RichCase> {};

TEST_P(Rich, ParsesIntoRuns) {
  EXPECT_EQ(eng::ui::parseRichText(GetParam().text, kBase), GetParam().runs) << GetParam().name;
}

// Closing a tag returns to the style outside it, and a tag left open lasts to the end. Tags that
// are unknown, malformed or unmatched stay in the text as written, without splitting the run.
// Empty text gives no runs at all, not one empty run.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rich,
    ::testing::Values(
        RichCase{"plain", "Başarıyla Eklendi !", {{"Başarıyla Eklendi !", kBase}}}, RichCase{"empty", "", {}},
        RichCase{"colour", "a<color=#FF0000>bc</color>d", {{"a", kBase}, {"bc", kRed}, {"d", kBase}}},
        RichCase{"nested",
                 "<color=#ff0000>r<color=#00FF00>g<b>G</b></color>r</color>",
                 {{"r", kRed}, {"g", kGreen}, {"G", kGreen, true}, {"r", kRed}}},
        RichCase{"alpha and quotes", "<color=\"#FF000080\">x</color>", {{"x", Vec4(1, 0, 0, 128.0f / 255.0f)}}},
        RichCase{"italic", "<i>i</i>", {{"i", kBase, false, true}}},
        RichCase{"left open", "<b>bold to the end", {{"bold to the end", kBase, true}}},
        RichCase{"stray closer", "a</b>b", {{"a</b>b", kBase}}},
        RichCase{"unknown tag", "<size=3>x", {{"<size=3>x", kBase}}},
        RichCase{"bad colour", "<color=red>x</color>", {{"<color=red>x</color>", kBase}}},
        RichCase{"lone bracket", "1 < 2", {{"1 < 2", kBase}}}),
    [](const auto& i) {
      // GoogleTest does not accept spaces in parameter names, so "left open" becomes "left_open".
      std::string n = i.param.name;
      for (char& c : n)
        if (c == ' ') c = '_';
      return n;
    });

TEST(RichText, StrippingAndCountingCharacters) {
  EXPECT_EQ(eng::ui::stripRichText("<color=#E33B36>Yetersiz Miktar !</color>"), "Yetersiz Miktar !");
  // Characters are counted, not UTF-8 bytes: this text has 9 bytes and the next has 6.
  EXPECT_EQ(eng::ui::countCharacters("Ana Menü"), 8u);
  EXPECT_EQ(eng::ui::countCharacters("İksir"), 5u);
}

TEST(RichText, ALabelWithRichTextOffShowsTheTagsAsWritten) {
  eng::ui::Label label;
  label.setColor(kGreen);
  label.setText("<b>x</b>");
  ASSERT_EQ(label.runs().size(), 1u);
  EXPECT_TRUE(label.runs()[0].bold);
  // The text was already parsed into a bold run, so switching the setting must rebuild the runs
  // without the text being set again. The tags then appear in the label's own colour.
  label.setRichText(false);
  EXPECT_EQ(label.runs(), (std::vector<TextRun>{{"<b>x</b>", kGreen}}));
  EXPECT_EQ(label.plainText(), "<b>x</b>");
}

}  // namespace
