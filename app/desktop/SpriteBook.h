#pragma once
// The pictures widgets name. A name is looked up as <levels>/sprites/<name>.png, loaded once
// into a texture; failing that, a few shapes are drawn without a picture:
//
//   "circle"  a filled disc          "ring"     a circle outline
//   "rounded" a rounded rectangle    "check"    a tick mark
//   "cross"   an X                   "warning"  a triangle with an exclamation mark
//   "coin"    a disc with a rim      "knob"     a disc with a soft edge (stick handles)
//
// Any other name draws as a plain panel of the image's colour, with one warning.
#include "app/desktop/Gl.h"

#include <map>
#include <string>
#include <string_view>

namespace eng {
class Log;
}

namespace app {

enum class BuiltInSprite { None, Circle, Ring, Rounded, Check, Cross, Warning, Coin, Knob };

struct SpriteLook {
  GLuint texture = 0;  // a picture, or 0
  BuiltInSprite shape = BuiltInSprite::None;
};

class SpriteBook {
 public:
  SpriteBook(std::string folder, eng::Log& log) : folder_(std::move(folder)), log_(log) {}
  ~SpriteBook();
  SpriteBook(const SpriteBook&) = delete;
  SpriteBook& operator=(const SpriteBook&) = delete;

  const SpriteLook& look(std::string_view name);

 private:
  std::string folder_;
  eng::Log& log_;
  std::map<std::string, SpriteLook, std::less<>> looks_;
};

BuiltInSprite builtInSprite(std::string_view name);

}  // namespace app
