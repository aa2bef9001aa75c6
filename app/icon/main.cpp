// game-icon: writes the game's icon as PNGs for the desktop's menus.
//   game-icon FOLDER SIZE...   writes FOLDER/SIZExSIZE/apps/warrior.png for each size
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/IconArt.h"

// Draws and writes the sizes one at a time and stops at the first that fails, so the files of
// earlier sizes stay on disk. The exit code is 2 for bad arguments and 1 for a failed write.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: game-icon FOLDER SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    const long size = std::strtol(argv[i], &end, 10);
    // `48px` stops at the p and fails the first test; an empty argument reads as 0 and fails the
    // lower bound.
    if (*end != '\0' || size < 1 || size > 4096) {
      std::fprintf(stderr, "game-icon: %s is not a size in pixels (1 to 4096)\n", argv[i]);
      return 2;
    }
    const int n = static_cast<int>(size);
    const std::filesystem::path folder =
        std::filesystem::path(argv[1]) / (std::to_string(n) + "x" + std::to_string(n)) / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (folder / "warrior.png").string();
    const auto pixels = app::drawIcon(n);
    // Four bytes a pixel, rows without padding: at size 48 a row is 192 bytes.
    if (ec || !stbi_write_png(file.c_str(), n, n, 4, pixels.data(), n * 4)) {
      std::fprintf(stderr, "game-icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
