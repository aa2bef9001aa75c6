/*
 * Appends ImGui draw commands to the list that begin() stores. begin() must run first: the list
 * starts out null, and the paint calls also convert with its screen height and scale. Widget
 * images become a textured quad, a built-in shape, a plain rectangle or, when partly filled
 * radially, a fan of triangles. Labels and GUI boxes share layOutText, which turns rich-text runs
 * into positioned pieces. Later commands cover earlier ones, so the order of calls is the stacking
 * order.
 */
#include "app/desktop/WidgetPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/desktop/ImGuiLayer.h"
#include "app/desktop/RichTextLayout.h"
#include "app/desktop/SpriteBook.h"

namespace app {

namespace {

using eng::ui::FillDirection;
using eng::ui::UiDrawItem;

constexpr float kPi = 3.14159265f;

// The GL name is widened to pointer size first, so the cast to ImTextureID is between types of
// equal width.
ImTextureID textureId(GLuint tex) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(tex)); }

// Alpha is left alone, so a darker shade fades together with its original: white at 0.75 gives 191
// per channel.
ImU32 scaled(ImU32 color, float factor) {
  ImVec4 c = ImGui::ColorConvertU32ToFloat4(color);
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x * factor, c.y * factor, c.z * factor, c.w));
}

}  // namespace

// A zero or negative scale becomes 1, because toPoints and the size conversions divide by it.
void WidgetPainter::begin(ImDrawList* list, float screenHeight, float pixelsPerPoint) {
  list_ = list;
  screenHeight_ = screenHeight;
  scale_ = pixelsPerPoint > 0.0f ? pixelsPerPoint : 1.0f;
}

// Flipping y swaps the edges: max.y gives the top. With height 1440 and scale 2, y from 100 to 300
// becomes 570 to 670.
WidgetPainter::Box WidgetPainter::toPoints(const eng::ui::Bounds& b) const {
  return {ImVec2(b.min.x / scale_, (screenHeight_ - b.max.y) / scale_),
          ImVec2(b.max.x / scale_, (screenHeight_ - b.min.y) / scale_)};
}

void WidgetPainter::paint(const std::vector<UiDrawItem>& items) {
  for (const UiDrawItem& item : items) {
    if (item.kind == UiDrawItem::Kind::Image) paintImage(item);
    else paintLabel(item);
  }
  // The keyboard's or pad's focus: a bright ring round its button, over everything.
  for (const UiDrawItem& item : items)
    if (item.focused) {
      // A second pass keeps later widgets from covering the ring. The 4-point stroke is centred on
      // a path 4 points out, so it leaves a gap of about 2 points round the button.
      const Box b = toPoints(item.bounds);
      const ImVec2 grow(4.0f, 4.0f);
      list_->AddRect(ImVec2(b.min.x - grow.x, b.min.y - grow.y), ImVec2(b.max.x + grow.x, b.max.y + grow.y),
                     IM_COL32(255, 236, 150, 255), 8.0f, 0, 4.0f);
    }
}

void WidgetPainter::paintImage(const UiDrawItem& item) {
  // Invisible or empty images leave before the sprite lookup.
  if (item.color.a <= 0.0f || item.fill <= 0.0f) return;
  const Box full = toPoints(item.bounds);
  const ImU32 color = toImColor(item.color);
  const SpriteLook* look = item.sprite.empty() ? nullptr : &sprites_.look(item.sprite);
  const ImTextureID tex = look && look->texture ? textureId(look->texture) : nullptr;

  // A radial fill that has reached 1 takes the ordinary path below, which can also draw the
  // built-in shapes.
  if (item.fillDirection == FillDirection::Radial && item.fill < 1.0f) {
    paintRadial(full, item.fill, color, tex);
    return;
  }
  // Straight fills show the filled part of the whole picture.
  const Box part = toPoints(item.filled);
  // The picture is drawn at full size and cut by the clip, so a half-filled bar shows half of it
  // rather than a squeezed whole. Passing true intersects with the clip already in force.
  list_->PushClipRect(part.min, part.max, true);
  if (tex) list_->AddImage(tex, full.min, full.max, ImVec2(0, 0), ImVec2(1, 1), color);
  else if (look && look->shape != BuiltInSprite::None) paintShape(static_cast<int>(look->shape), full, color);
  else list_->AddRectFilled(full.min, full.max, color);
  list_->PopClipRect();
}

void WidgetPainter::paintRadial(const Box& b, float fill, ImU32 color, ImTextureID texture) {
  // Clockwise from the top, as a fan from the centre clipped to the rectangle.
  const ImVec2 c((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f);
  // Half the diagonal, so the fan reaches the corners and not just the sides; the clip removes the
  // excess.
  const float r = std::hypot(b.max.x - b.min.x, b.max.y - b.min.y) * 0.5f;
  // 64 segments make a full turn, so a fill of 0.25 uses 16; tiny fills still get 3.
  const int segments = std::max(3, static_cast<int>(std::ceil(64.0f * fill)));
  // The floor keeps uv from dividing by zero on a flat box.
  const ImVec2 size(std::max(b.max.x - b.min.x, 1e-3f), std::max(b.max.y - b.min.y, 1e-3f));
  // Without a picture, every vertex samples the font atlas's white pixel, which leaves the plain
  // colour.
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  auto uv = [&](ImVec2 p) { return texture ? ImVec2((p.x - b.min.x) / size.x, (p.y - b.min.y) / size.y) : white; };
  list_->PushClipRect(b.min, b.max, true);
  if (texture) list_->PushTextureID(texture);
  // The reservation must match the loop exactly: each PrimVtx writes one vertex and one index,
  // three per segment. The texture is pushed beforehand because changing it can start a new draw
  // command.
  list_->PrimReserve(segments * 3, segments * 3);
  for (int i = 0; i < segments; ++i) {
    // Angle 0 points up, hence sine for x and minus cosine for y, which grows downwards. At fill
    // 0.25 the last edge points right. Neighbouring segments compute their shared angle alike, so
    // no gap opens.
    const float a0 = 2.0f * kPi * fill * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = 2.0f * kPi * fill * static_cast<float>(i + 1) / static_cast<float>(segments);
    const ImVec2 p0(c.x + r * std::sin(a0), c.y - r * std::cos(a0));
    const ImVec2 p1(c.x + r * std::sin(a1), c.y - r * std::cos(a1));
    list_->PrimVtx(c, uv(c), color);
    list_->PrimVtx(p0, uv(p0), color);
    list_->PrimVtx(p1, uv(p1), color);
  }
  if (texture) list_->PopTextureID();
  list_->PopClipRect();
}

void WidgetPainter::paintShape(int shape, const Box& b, ImU32 color) {
  const ImVec2 c((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f);
  const float w = b.max.x - b.min.x, h = b.max.y - b.min.y;
  const float r = std::min(w, h) * 0.5f;
  // Maps -1..1 onto the largest centred circle, with y downwards. In a 100 by 40 box r is 20, so
  // (0.65, -0.5) lies 13 right of and 10 above the centre.
  auto at = [&](float x, float y) { return ImVec2(c.x + x * r, c.y + y * r); };
  switch (static_cast<BuiltInSprite>(shape)) {
    case BuiltInSprite::Circle: list_->AddCircleFilled(c, r, color, 48); break;
    case BuiltInSprite::Ring: {
      // Drawn around the whole box, so a ring laid over a control encloses it: a circle in a
      // square, a pill in a wider or taller box.
      const float thick = std::max(1.5f, r * 0.14f);
      if (std::abs(w - h) < 1.0f) {
        // A stroke straddles its path, so the radius shrinks by half the thickness: r 50 gives
        // thickness 7, radius 46.5 and an outer edge at 50.
        list_->AddCircle(c, r - thick * 0.5f, color, 48, thick);
      } else {
        const ImVec2 inset(thick * 0.5f, thick * 0.5f);
        list_->AddRect(ImVec2(b.min.x + inset.x, b.min.y + inset.y), ImVec2(b.max.x - inset.x, b.max.y - inset.y),
                       color, r - thick * 0.5f, ImDrawFlags_RoundCornersAll, thick);
      }
      break;
    }
    // The cap is 16 points on a screen 720 points high and grows with it. There a 40-point button
    // gets 8.8, while a 400-point panel is held to 16 instead of 88.
    case BuiltInSprite::Rounded: {
      // Corners of a button's roundness, also on a large panel.
      const float corner = std::min(std::min(w, h) * 0.22f, 16.0f * screenHeight_ / scale_ / 720.0f);
      list_->AddRectFilled(b.min, b.max, color, corner);
      break;
    }
    case BuiltInSprite::Check: {
      const ImVec2 pts[] = {at(-0.6f, 0.05f), at(-0.2f, 0.45f), at(0.65f, -0.5f)};
      list_->AddPolyline(pts, 3, color, ImDrawFlags_None, std::max(1.5f, r * 0.22f));
      break;
    }
    case BuiltInSprite::Cross:
      list_->AddLine(at(-0.55f, -0.55f), at(0.55f, 0.55f), color, std::max(1.5f, r * 0.22f));
      list_->AddLine(at(-0.55f, 0.55f), at(0.55f, -0.55f), color, std::max(1.5f, r * 0.22f));
      break;
    case BuiltInSprite::Warning: {
      list_->AddTriangleFilled(at(0.0f, -0.9f), at(0.95f, 0.8f), at(-0.95f, 0.8f), color);
      const ImU32 mark = IM_COL32(30, 24, 10, 230);
      list_->AddLine(at(0.0f, -0.4f), at(0.0f, 0.25f), mark, std::max(1.5f, r * 0.16f));
      list_->AddCircleFilled(at(0.0f, 0.52f), std::max(1.0f, r * 0.1f), mark, 12);
      break;
    }
    case BuiltInSprite::Coin:
      list_->AddCircleFilled(c, r, scaled(color, 0.75f), 48);
      list_->AddCircleFilled(c, r * 0.78f, color, 48);
      break;
    case BuiltInSprite::Knob:
      // The lighter disc moves about 0.17r up and left; with its radius of 0.8r it stays inside
      // the darker one.
      list_->AddCircleFilled(c, r, scaled(color, 0.8f), 48);
      list_->AddCircleFilled(ImVec2(c.x - r * 0.12f, c.y - r * 0.12f), r * 0.8f, color, 48);
      break;
    case BuiltInSprite::None: list_->AddRectFilled(b.min, b.max, color); break;
  }
}

void WidgetPainter::paintLabel(const UiDrawItem& item) {
  if (!item.runs || item.runs->empty() || item.fontSize <= 0.0f) return;
  const Box b = toPoints(item.bounds);
  // Layout and drawing use points, but the font is requested at the unconverted size: 32 at scale
  // 2 is laid out at 16.
  const float pixels = item.fontSize / scale_;
  const TextBlock block = layOutText(*item.runs, pixels, b.min, ImVec2(b.max.x - b.min.x, b.max.y - b.min.y),
                                     item.alignment, [&](bool bold) { return fonts_.font(item.fontSize, bold); });
  for (const TextPiece& p : block.pieces)
    list_->AddText(p.font, pixels, p.position, p.color, p.text.data(), p.text.data() + p.text.size());
}

void WidgetPainter::paint(const std::vector<eng::ui::GuiBox>& boxes) {
  for (const eng::ui::GuiBox& box : boxes) {
    const eng::ui::GuiStyle& s = box.style;
    const std::vector<eng::ui::TextRun> runs = eng::ui::parseRichText(box.text, s.textColor);
    Box b = toPoints(box.bounds);
    const float pixels = s.fontSize / scale_;
    const float pad = s.padding / scale_;
    const auto font = [&](bool bold) { return fonts_.font(s.fontSize, bold); };
    // The engine only estimates how large the text is; grow the box to what it measures.
    const TextBlock measured = layOutText(runs, pixels, ImVec2(0, 0), ImVec2(1e6f, 1e6f), s.alignment, font);
    // Growth goes right and down, leaving the top left corner fixed, and never shrinks the box.
    // Text 120 wide with padding 8 needs 136.
    b.max.x = std::max(b.max.x, b.min.x + measured.size.x + 2.0f * pad);
    b.max.y = std::max(b.max.y, b.min.y + measured.size.y + 2.0f * pad);
    list_->AddRectFilled(b.min, b.max, toImColor(s.background), 4.0f);
    const ImVec2 inner(b.min.x + pad, b.min.y + pad);
    const ImVec2 innerSize(b.max.x - b.min.x - 2.0f * pad, b.max.y - b.min.y - 2.0f * pad);
    // Laid out again because position and alignment depend on the grown box.
    const TextBlock block = layOutText(runs, pixels, inner, innerSize, s.alignment, font);
    for (const TextPiece& p : block.pieces)
      list_->AddText(p.font, pixels, p.position, p.color, p.text.data(), p.text.data() + p.text.size());
  }
}

void WidgetPainter::paintHurtEdge(float strength, float screenWidth) {
  if (strength <= 0.0f) return;
  const float w = screenWidth / scale_, h = screenHeight_ / scale_;
  const float band = std::min(w, h) * 0.14f;
  // Opacity peaks at 150 of 255; strength 0.5 gives 75.
  const ImU32 edge = IM_COL32(190, 20, 12, static_cast<int>(150.0f * std::clamp(strength, 0.0f, 1.0f)));
  // Same red at zero alpha, so only the opacity changes across a band.
  const ImU32 clear = IM_COL32(190, 20, 12, 0);
  // Each band fades from the screen's edge inwards.
  list_->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(w, band), edge, edge, clear, clear);
  // Corner colours run clockwise from the top left. The bands overlap in the screen's corners,
  // which therefore look stronger.
  list_->AddRectFilledMultiColor(ImVec2(0, h - band), ImVec2(w, h), clear, clear, edge, edge);
  list_->AddRectFilledMultiColor(ImVec2(0, 0), ImVec2(band, h), edge, clear, clear, edge);
  list_->AddRectFilledMultiColor(ImVec2(w - band, 0), ImVec2(w, h), clear, edge, edge, clear);
}

void WidgetPainter::paintProgress(float fraction, float screenWidth) {
  const float w = screenWidth / scale_, bottom = screenHeight_ / scale_;
  // The 6-point minimum applies below a height of 500 points. At 720 the bar is 8.64 high and sits
  // three bar heights above the bottom edge.
  const float h = std::max(6.0f, bottom * 0.012f);
  const ImVec2 min(w * 0.2f, bottom - h * 4.0f), max(w * 0.8f, bottom - h * 3.0f);
  list_->AddRectFilled(min, max, IM_COL32(0, 0, 0, 140), h * 0.5f);
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  // Nothing is filled at 0; at 0.5 the fill ends at the middle of the screen.
  if (f > 0.0f)
    list_->AddRectFilled(min, ImVec2(min.x + (max.x - min.x) * f, max.y), IM_COL32(235, 225, 200, 230), h * 0.5f);
}

}  // namespace app
