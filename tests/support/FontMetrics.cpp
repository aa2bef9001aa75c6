/*
 * Measures text straight from two font files, so layout can be checked without a window. Opening
 * reads the regular and the bold file whole into memory and lets stb_truetype parse each one.
 * Measuring then takes the UTF-8 text apart one code point at a time and adds up the glyphs'
 * advances.
 */
#include "tests/support/FontMetrics.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/DataPaths.h"

namespace testsupport {

struct FontMetrics::Face {
  // stb_truetype keeps a pointer into these bytes instead of copying them, so they must live,
  // unchanged, as long as info is used.
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

namespace {

std::unique_ptr<FontMetrics::Face> load(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + file;
    return nullptr;
  }
  auto face = std::make_unique<FontMetrics::Face>();
  face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (face->bytes.empty() ||
      !stbtt_InitFont(&face->info, face->bytes.data(), stbtt_GetFontOffsetForIndex(face->bytes.data(), 0))) {
    error = file + " is not a font stb_truetype reads";
    return nullptr;
  }
  return face;
}

// The next code point of a UTF-8 text; a broken sequence reads as one replacement character.
char32_t next(std::string_view& s) {
  const auto b = static_cast<unsigned char>(s[0]);
  int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  // A stray continuation byte or a sequence cut off by the end of the text drops just one byte, so
  // the caller's loop still moves forward.
  if (n == 0 || static_cast<std::size_t>(n) > s.size()) {
    s.remove_prefix(1);
    return 0xFFFD;
  }
  // The mask strips the length bits of the lead byte. For C3 A9, n is 2: C3 & 1F gives 3, then 3
  // << 6 | 29 gives E9.
  char32_t c = n == 1 ? b : b & (0x7F >> n);
  for (int i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(s[static_cast<std::size_t>(i)]) & 0x3F);
  s.remove_prefix(static_cast<std::size_t>(n));
  return c;
}

}  // namespace

std::string gameFontFolder() { return app::fontFolder(); }

std::unique_ptr<FontMetrics> FontMetrics::open(const std::string& folder, std::string& error) {
  std::unique_ptr<FontMetrics> m(new FontMetrics());
  m->regular_ = load(folder + "/DejaVuSans.ttf", error);
  if (!m->regular_) return nullptr;
  m->bold_ = load(folder + "/DejaVuSans-Bold.ttf", error);
  if (!m->bold_) return nullptr;
  return m;
}

FontMetrics::~FontMetrics() = default;

float FontMetrics::width(std::string_view utf8, float pixels, bool bold) const {
  const Face& f = bold ? *bold_ : *regular_;
  int advance = 0;
  while (!utf8.empty()) {
    int a = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(next(utf8)), &a, &lsb);
    advance += a;
  }
  // Advances are summed as whole font units and scaled once, so no rounding builds up per glyph.
  return static_cast<float>(advance) * stbtt_ScaleForPixelHeight(&f.info, pixels);
}

}  // namespace testsupport
