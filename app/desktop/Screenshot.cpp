#include "app/desktop/Screenshot.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/desktop/Gl.h"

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
  // Encoded in memory and written here, so that every failed write is seen: the library's own
  // file writer ignores them, and a full disk would pass for a saved picture.
  std::vector<unsigned char> png;
  auto append = [](void* to, void* data, int size) {
    auto* bytes = static_cast<unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(to)->insert(static_cast<std::vector<unsigned char>*>(to)->end(), bytes,
                                                         bytes + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 3, flipped.data(), width * 3) || png.empty()) {
    error = "could not encode the picture for '" + file + "'";
    return false;
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = "could not write '" + file + "' (" + std::strerror(errno) + ")";
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
  const int writeErrno = errno;
  const bool closed = std::fclose(out) == 0;
  if (written && closed) return true;
  error = "could not write '" + file + "' (" + std::strerror(written ? errno : writeErrno) + ")";
  // Half a picture is worse than none; a device (/dev/full) is left alone.
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
  return false;
}

}  // namespace app
