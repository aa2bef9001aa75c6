#pragma once
// Whole screen or window: what the game asks for and the front end applies. The desktop
// program compares revision() with the value it last saw, like GraphicsQuality; its own
// toggle key changes it through here too, so the game sees every change.
#include <cstdint>

namespace eng {

class WindowMode {
 public:
  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    ++revision_;
  }
  std::uint64_t revision() const { return revision_; }

 private:
  bool fullscreen_ = false;
  std::uint64_t revision_ = 0;
};

}  // namespace eng
