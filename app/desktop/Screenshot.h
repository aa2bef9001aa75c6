#pragma once
// Saves what the current GL framebuffer shows as a PNG.
#include <string>

namespace app {

// Reads `width` x `height` pixels of the back buffer; false with `error` set when the file
// cannot be written.
bool saveScreenshot(const std::string& file, int width, int height, std::string& error);

}  // namespace app
