#include "app/desktop/AdvertOverlay.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/desktop/ImGuiLayer.h"
#include "engine/ads/BannerPlace.h"
#include "engine/ads/LocalAds.h"
#include "engine/text/Shown.h"
#include "engine/text/Translator.h"

namespace app {

namespace {

constexpr float kReferenceHeight = eng::kBannerReferenceHeight;

// Flips y and divides by the pixels per point: on a screen 720 high at scale 2, (100, 620) becomes
// (50, 50).
ImVec2 point(eng::Vec2 p, float screenHeight, float scale) { return ImVec2(p.x / scale, (screenHeight - p.y) / scale); }

void text(ImDrawList* list, ImFont* font, float pixels, ImVec2 centre, ImU32 color, const std::string& s) {
  const ImVec2 size = font->CalcTextSizeA(pixels, 1e6f, 0.0f, s.c_str());
  list->AddText(font, pixels, ImVec2(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f), color, s.c_str());
}

}  // namespace

AdvertLayout advertLayout(eng::Vec2 screen) {
  AdvertLayout l;
  // The floor of 0.25 keeps the close button at least 11 pixels wide on a very low window.
  const float unit = std::max(screen.y / kReferenceHeight, 0.25f);
  const eng::Vec2 c = screen * 0.5f;
  // Half sizes, so the panel never covers more than 84% of the width or 76% of the height,
  // whatever the unit.
  const eng::Vec2 half(std::min(screen.x * 0.42f, 420.0f * unit), std::min(screen.y * 0.38f, 250.0f * unit));
  l.panel = {c - half, c + half};
  const float s = 44.0f * unit;
  // With y upwards, max.y is the panel's top edge, which puts this square in the top right corner.
  l.close = {eng::Vec2(l.panel.max.x - s - 10.0f * unit, l.panel.max.y - s - 10.0f * unit),
             eng::Vec2(l.panel.max.x - 10.0f * unit, l.panel.max.y - 10.0f * unit)};
  l.banner = eng::bannerBounds(screen);
  return l;
}

const char* AdvertOverlay::textOf(const char* source) const {
  if (!translator_) return source;
  // Each text keeps its own slot, so the pointers painted this frame stay valid.
  std::string& slot = shown_[std::hash<std::string_view>{}(source) % std::size(shown_)];
  slot = translator_->translate(source);
  return slot.c_str();
}

// A full-screen advert claims points outside its panel too, so nothing behind it can be pressed.
bool AdvertOverlay::takesPointer(eng::Vec2 p, eng::Vec2 screen) const {
  if (ads_.fullScreen()) return true;
  return !ads_.banners().empty() && advertLayout(screen).banner.contains(p);
}

// True only when an advert was closed; the frame loop records an advert close on that answer. A
// click on a banner is false and closes nothing.
bool AdvertOverlay::click(eng::Vec2 p, eng::Vec2 screen) {
  if (!ads_.fullScreen() || !advertLayout(screen).close.contains(p)) return false;
  ads_.closeShown();
  return true;
}

bool AdvertOverlay::showsFullScreen() const { return ads_.fullScreen().has_value(); }
void AdvertOverlay::close() { ads_.closeShown(); }

void AdvertOverlay::paint(ImDrawList* list, const ImGuiLayer& fonts, eng::Vec2 screen, float scale) const {
  const AdvertLayout l = advertLayout(screen);
  const float unit = std::max(screen.y / kReferenceHeight, 0.25f);
  auto pt = [&](eng::Vec2 p) { return point(p, screen.y, scale); };
  // ImGui wants the upper left corner first, which in bounds with y upwards is min.x with max.y.
  auto topLeft = [&](const eng::ui::Bounds& b) { return pt(eng::Vec2(b.min.x, b.max.y)); };
  auto bottomRight = [&](const eng::ui::Bounds& b) { return pt(eng::Vec2(b.max.x, b.min.y)); };

  for (const eng::StandInAdvert& b : ads_.banners()) {
    (void)b;  // banners share the one slot at the bottom edge
    list->AddRectFilled(topLeft(l.banner), bottomRight(l.banner), IM_COL32(250, 250, 245, 240));
    list->AddRect(topLeft(l.banner), bottomRight(l.banner), IM_COL32(60, 60, 60, 255));
    const float px = 16.0f * unit;
    text(list, fonts.font(px * scale), px / scale, pt(l.banner.centre()), IM_COL32(40, 40, 40, 255),
         textOf(eng::text::N_("Reklam")));
  }

  const auto shown = ads_.fullScreen();
  if (!shown) return;
  // Drawn after the banners, so they are dimmed along with the game. The far corner is the
  // screen's bottom right: 1280 x 720 at scale 2 gives (640, 360).
  list->AddRectFilled(ImVec2(0, 0), pt(eng::Vec2(screen.x, 0.0f)), IM_COL32(0, 0, 0, 170));
  list->AddRectFilled(topLeft(l.panel), bottomRight(l.panel), IM_COL32(245, 242, 235, 255), 12.0f * unit / scale);
  const float big = 34.0f * unit, small = 18.0f * unit;
  const eng::Vec2 c = l.panel.centre();
  const bool rewarded = shown->kind == eng::AdKind::Rewarded;
  text(list, fonts.font(big * scale, true), big / scale, pt(c + eng::Vec2(0, 40.0f * unit)), IM_COL32(30, 30, 30, 255),
       textOf(rewarded ? eng::text::N_("Ödüllü reklam") : eng::text::N_("Reklam")));
  char line[128];
  // An id too long for the buffer is cut short, not overrun.
  std::snprintf(line, sizeof line, "%s  ·  %.0f s", shown->unitId.c_str(), shown->shownSeconds);
  text(list, fonts.font(small * scale), small / scale, pt(c - eng::Vec2(0, 10.0f * unit)), IM_COL32(90, 90, 90, 255),
       line);
  if (rewarded) {
    text(list, fonts.font(small * scale), small / scale, pt(c - eng::Vec2(0, 50.0f * unit)),
         shown->rewardEarned ? IM_COL32(40, 140, 70, 255) : IM_COL32(150, 110, 30, 255),
         textOf(shown->rewardEarned ? eng::text::N_("Ödül kazanıldı") : eng::text::N_("Ödül için sonuna kadar izle")));
  }
  // The close button: a dark disc with a cross.
  const ImVec2 cc = pt(l.close.centre());
  // The disc fills the close square's width, but clicks are tested against the square, so its
  // corners close the advert too.
  const float r = l.close.size().x * 0.5f / scale;
  list->AddCircleFilled(cc, r, IM_COL32(50, 50, 50, 230), 32);
  const float k = r * 0.45f;
  list->AddLine(ImVec2(cc.x - k, cc.y - k), ImVec2(cc.x + k, cc.y + k), IM_COL32(255, 255, 255, 255),
                std::max(2.0f, r * 0.18f));
  list->AddLine(ImVec2(cc.x - k, cc.y + k), ImVec2(cc.x + k, cc.y - k), IM_COL32(255, 255, 255, 255),
                std::max(2.0f, r * 0.18f));
}

}  // namespace app
