#include "app/IconArt.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

struct Colour {
  float r, g, b, a;
};

struct Point {
  float x, y;
};

float length(Point p) { return std::sqrt(p.x * p.x + p.y * p.y); }

// Distance from p to the segment a-b, less `half`: negative inside a bar of that half-width.
float bar(Point p, Point a, Point b, float half) {
  const Point ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  return length({ap.x - t * ab.x, ap.y - t * ab.y}) - half;
}

float disc(Point p, Point c, float r) { return length({p.x - c.x, p.y - c.y}) - r; }

// A blade from `hilt` to `tip` that narrows to a point over its last fifth.
float blade(Point p, Point hilt, Point tip, float half) {
  const Point ab{tip.x - hilt.x, tip.y - hilt.y}, ap{p.x - hilt.x, p.y - hilt.y};
  const float t = std::clamp((ap.x * ab.x + ap.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
  const float narrowing = t > 0.8f ? (1.0f - t) / 0.2f : 1.0f;
  return length({ap.x - t * ab.x, ap.y - t * ab.y}) - half * narrowing;
}

Colour over(Colour top, Colour under) {
  const float a = top.a + under.a * (1.0f - top.a);
  if (a <= 0.0f) return {0, 0, 0, 0};
  const auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.0f - top.a)) / a; };
  return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

// A shape filled with `fill` and ringed with a dark outline, so it reads at 16 pixels too.
Colour shape(float distance, Colour fill, Colour below) {
  constexpr float kOutline = 0.022f;
  constexpr Colour kInk{0.12f, 0.08f, 0.06f, 1.0f};
  if (distance < 0.0f) return over(fill, below);
  if (distance < kOutline) return over(kInk, below);
  return below;
}

Colour sample(Point p) {
  const Point centre{0.5f, 0.5f};
  Colour c{0, 0, 0, 0};
  // The shield: a gold rim round a red face, lighter towards the upper left.
  c = shape(disc(p, centre, 0.455f), {0.85f, 0.64f, 0.13f, 1.0f}, c);
  if (disc(p, centre, 0.385f) < 0.0f) {
    const float light = 1.0f - 0.45f * std::clamp(length({p.x - 0.36f, p.y - 0.34f}) / 0.55f, 0.0f, 1.0f);
    c = shape(disc(p, centre, 0.385f), {0.62f * light + 0.1f, 0.1f * light, 0.08f * light, 1.0f}, c);
  } else {
    c = shape(disc(p, centre, 0.385f), {0.6f, 0.1f, 0.08f, 1.0f}, c);
  }
  // The sword, hilt at the lower left, point at the upper right.
  const Point hilt{0.33f, 0.67f}, tip{0.8f, 0.2f}, pommel{0.2f, 0.8f};
  c = shape(blade(p, hilt, tip, 0.055f), {0.86f, 0.88f, 0.92f, 1.0f}, c);
  c = shape(bar(p, hilt, pommel, 0.032f), {0.42f, 0.25f, 0.12f, 1.0f}, c);
  c = shape(bar(p, {0.24f, 0.58f}, {0.42f, 0.76f}, 0.036f), {0.9f, 0.7f, 0.18f, 1.0f}, c);
  c = shape(disc(p, pommel, 0.045f), {0.9f, 0.7f, 0.18f, 1.0f}, c);
  return c;
}

}  // namespace

std::vector<std::uint8_t> drawIcon(int size) {
  if (size < 1) return {};
  constexpr int kSub = 4;  // samples a pixel along each axis
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::array<float, 4> sum{};  // premultiplied, so edges blend to transparent cleanly
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const Colour c = sample({(x + (sx + 0.5f) / kSub) / size, (y + (sy + 0.5f) / kSub) / size});
          sum[0] += c.r * c.a;
          sum[1] += c.g * c.a;
          sum[2] += c.b * c.a;
          sum[3] += c.a;
        }
      const float alpha = sum[3] / (kSub * kSub);
      std::uint8_t* px = &out[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int k = 0; k < 3; ++k) {
        const float straight = alpha > 0.0f ? sum[k] / sum[3] : 0.0f;
        px[k] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
      }
      px[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
    }
  return out;
}

}  // namespace app
