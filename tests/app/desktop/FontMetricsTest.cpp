// The headless text measure against what the desktop draws: the same font file, the widths that
// ImGui's atlas gives, so a layout check without a window sees text as wide as the player does.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <memory>
#include <string>

#include "tests/support/FontMetrics.h"

namespace {

struct FontWidths : ::testing::Test {
  void SetUp() override {
    std::string error;
    metrics = testsupport::FontMetrics::open(testsupport::gameFontFolder(), error);
    ASSERT_NE(metrics, nullptr) << error;
    ImGui::CreateContext();
    static const ImWchar ranges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0};
    ImFontConfig cfg;
    cfg.OversampleH = 2;  // as the desktop bakes its fonts
    const std::string folder = testsupport::gameFontFolder();
    regular = ImGui::GetIO().Fonts->AddFontFromFileTTF((folder + "/DejaVuSans.ttf").c_str(), 30.0f, &cfg, ranges);
    bold = ImGui::GetIO().Fonts->AddFontFromFileTTF((folder + "/DejaVuSans-Bold.ttf").c_str(), 30.0f, &cfg, ranges);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
  }
  void TearDown() override { ImGui::DestroyContext(); }

  std::unique_ptr<testsupport::FontMetrics> metrics;
  ImFont* regular = nullptr;
  ImFont* bold = nullptr;
};

TEST_F(FontWidths, TheHeadlessMeasureIsWhatTheDesktopDraws) {
  ASSERT_NE(regular, nullptr);
  ASSERT_NE(bold, nullptr);
  for (const char* text : {"Dükkân", "Kılıcı Al", "Çek / Kın", "İksir", "Kamerayı çevirmek için burada sürükle",
                           "Tepelere Çıkarak Kuledeki Askerleri Daha Rahat Vurabilirsin"})
    for (float px : {20.0f, 30.0f, 44.0f})
      for (bool heavy : {false, true}) {
        SCOPED_TRACE(std::string(text) + " at " + std::to_string(px) + (heavy ? " bold" : ""));
        const float drawn = (heavy ? bold : regular)->CalcTextSizeA(px, FLT_MAX, 0.0f, text).x;
        const float measured = metrics->width(text, px, heavy);
        EXPECT_NEAR(measured, drawn, std::max(1.0f, drawn * 0.01f));
      }
}

}  // namespace
