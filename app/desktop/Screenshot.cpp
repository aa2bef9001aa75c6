#include "app/desktop/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace app {

bool saveScreenshot(const std::string& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window has no area";
    return false;
  }
  const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  std::vector<unsigned char> pixels(w * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up, PNG rows top-down.
  std::vector<unsigned char> flipped(pixels.size());
  for (std::size_t y = 0; y < h; ++y)
    std::copy_n(pixels.data() + (h - 1 - y) * w * 3, w * 3, flipped.data() + y * w * 3);
  if (!stbi_write_png(file.c_str(), width, height, 3, flipped.data(), width * 3)) {
    error = "could not write '" + file + "'";
    return false;
  }
  return true;
}

}  // namespace app
