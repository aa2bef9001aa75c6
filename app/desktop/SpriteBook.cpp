/*
 * Turns a sprite name into a GL texture or one of a few drawn shapes, and remembers the answer.
 * look tries the picture file first and then the shape table, and it stores failures too, so disk
 * access and warnings happen once per name. The book owns its textures, so a GL context must be
 * current both when look loads one and when the book is destroyed.
 */
#include "app/desktop/SpriteBook.h"

#include <stb_image.h>

#include <array>
#include <filesystem>
#include <utility>

#include "engine/Log.h"

namespace app {

namespace {

constexpr std::array<std::pair<std::string_view, BuiltInSprite>, 8> kBuiltIns{{
    {"circle", BuiltInSprite::Circle},
    {"ring", BuiltInSprite::Ring},
    {"rounded", BuiltInSprite::Rounded},
    {"check", BuiltInSprite::Check},
    {"cross", BuiltInSprite::Cross},
    {"warning", BuiltInSprite::Warning},
    {"coin", BuiltInSprite::Coin},
    {"knob", BuiltInSprite::Knob},
}};

// Returns 0 when the picture cannot be decoded. Asking for 4 channels makes stb_image expand what
// it reads to RGBA, matching the upload below.
GLuint loadTexture(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!pixels) return 0;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  stbi_image_free(pixels);
  return tex;
}

}  // namespace

BuiltInSprite builtInSprite(std::string_view name) {
  for (const auto& [n, s] : kBuiltIns)
    if (n == name) return s;
  return BuiltInSprite::None;
}

SpriteBook::~SpriteBook() {
  for (auto& [name, look] : looks_)
    if (look.texture) glDeleteTextures(1, &look.texture);
}

// The returned reference stays good for the book's life: std::map does not move its nodes, and no
// entry is erased.
const SpriteLook& SpriteBook::look(std::string_view name) {
  if (auto it = looks_.find(name); it != looks_.end()) return it->second;
  SpriteLook look;
  const std::string file = folder_ + "/" + std::string(name) + ".png";
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    look.texture = loadTexture(file);
    if (!look.texture) log_.warn("sprite " + file + " could not be read: drawn as a plain panel");
  }
  if (!look.texture) {
    look.shape = builtInSprite(name);
    if (look.shape == BuiltInSprite::None)
      log_.warn("no sprite named \"" + std::string(name) + "\" (no " + file + "): drawn as a plain panel");
  }
  return looks_.emplace(std::string(name), look).first->second;
}

}  // namespace app
