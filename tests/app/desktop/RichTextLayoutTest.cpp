/*
 * Lays out short texts with the real glyph widths of ImGui's default font and checks where the
 * pieces land. One ImGui context and font serve the whole suite, and a helper places each test's
 * runs in a box whose corner is at (10, 20). The tests compare positions with each other or with
 * the box edges, so they don't depend on exact glyph sizes.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "app/desktop/RichTextLayout.h"

namespace {

// ImGui's own font, built once: layout needs only glyph widths, no window or GL.
struct TextLayout : ::testing::Test {
  static void SetUpTestSuite() {
    ImGui::CreateContext();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->AddFontDefault();
    // Asking for the texture makes ImGui build the font atlas, and glyph widths exist only after
    // that. The pixels are not used.
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  }
  static void TearDownTestSuite() { ImGui::DestroyContext(); }
  // The box starts at x 10, so a width of 60 covers x from 10 to 70. The callback returns the same
  // font whatever flag it is given.
  static app::TextBlock lay(const std::vector<eng::ui::TextRun>& runs, float width, eng::ui::Alignment a) {
    ImFont* f = ImGui::GetIO().Fonts->Fonts[0];
    return app::layOutText(runs, 13.0f, ImVec2(10, 20), ImVec2(width, 100), a, [f](bool) { return f; });
  }
};

std::vector<eng::ui::TextRun> plain(std::string text) { return {eng::ui::TextRun{std::move(text)}}; }

TEST_F(TextLayout, WrapsAtWordsWithinTheBox) {
  // The pieces look into the runs, so the runs must outlive the block.
  const auto runs = plain("one two three four five six seven");
  const auto block = lay(runs, 60.0f, eng::ui::Alignment::TopLeft);
  ASSERT_GT(block.pieces.size(), 3u);
  float lastY = -1;
  int lines = 0;
  for (const auto& p : block.pieces) {
    EXPECT_GE(p.position.x, 10.0f);
    EXPECT_LE(p.position.x, 70.0f);
    // A change of y counts as a new line. The start value of -1 is above the box, so the first
    // piece counts too.
    if (p.position.y != lastY) ++lines, lastY = p.position.y;
  }
  EXPECT_GT(lines, 2);
  EXPECT_LE(block.size.x, 60.0f);
  // Words are pieces; spaces are not drawn.
  for (const auto& p : block.pieces) EXPECT_EQ(p.text.find(' '), std::string_view::npos);
}

TEST_F(TextLayout, KeepsLineBreaksAndColoursOfRuns) {
  std::vector<eng::ui::TextRun> runs = plain("a\nb");
  runs.push_back(eng::ui::TextRun{"c", eng::Vec4(1, 0, 0, 1)});
  const auto block = lay(runs, 500.0f, eng::ui::Alignment::TopLeft);
  // The line break ends a piece but makes none itself: "a" and "b" from the first run, "c" from
  // the second.
  ASSERT_EQ(block.pieces.size(), 3u);
  EXPECT_LT(block.pieces[0].position.y, block.pieces[1].position.y);
  // A new run doesn't start a new line: "c" goes on to the right of "b".
  EXPECT_EQ(block.pieces[1].position.y, block.pieces[2].position.y);
  EXPECT_GT(block.pieces[2].position.x, block.pieces[1].position.x);
  EXPECT_EQ(block.pieces[2].color, IM_COL32(255, 0, 0, 255));
}

TEST_F(TextLayout, AlignsInTheBox) {
  // The runs passed here are gone when the statement ends, so only positions and counts may be
  // read from these blocks, not the text.
  const auto left = lay(plain("hi"), 200.0f, eng::ui::Alignment::Left);
  const auto centre = lay(plain("hi"), 200.0f, eng::ui::Alignment::Center);
  const auto right = lay(plain("hi"), 200.0f, eng::ui::Alignment::BottomRight);
  ASSERT_EQ(centre.pieces.size(), 1u);
  EXPECT_FLOAT_EQ(left.pieces[0].position.x, 10.0f);
  // Centred text sits half-way between the left and right placements.
  EXPECT_NEAR(centre.pieces[0].position.x - left.pieces[0].position.x,
              right.pieces[0].position.x - centre.pieces[0].position.x, 0.5f);
  EXPECT_GT(right.pieces[0].position.x, centre.pieces[0].position.x);
  EXPECT_GT(right.pieces[0].position.y, centre.pieces[0].position.y);
  EXPECT_GT(centre.pieces[0].position.y, lay(plain("hi"), 200.0f, eng::ui::Alignment::Top).pieces[0].position.y);
}

}  // namespace
