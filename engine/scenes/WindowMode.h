#pragma once
// How the game is shown: whole screen or window, waiting for the display between frames
// (vsync), the most frames a second (a cap), and the share of the window's size the world is
// drawn at (the render scale; widgets are always drawn at the full size). What the game asks
// for and the front end applies: the desktop program compares revision() with the value it
// last saw, like GraphicsQuality; its own toggle key changes the mode through here too, so the
// game sees every change.
#include <algorithm>
#include <cstdint>

namespace eng {

class WindowMode {
 public:
  // The frame caps offered; 0 is none.
  static constexpr int kFrameCaps[] = {30, 60, 120, 0};
  static constexpr float kMinRenderScale = 0.5f;

  bool fullscreen() const { return fullscreen_; }
  void setFullscreen(bool on) { change(fullscreen_, on); }
  bool vsync() const { return vsync_; }
  void setVsync(bool on) { change(vsync_, on); }
  // Frames a second at most, 0 for no cap; anything but the caps offered is refused.
  int frameCap() const { return frameCap_; }
  bool setFrameCap(int cap) {
    if (std::find(std::begin(kFrameCaps), std::end(kFrameCaps), cap) == std::end(kFrameCaps)) return false;
    change(frameCap_, cap);
    return true;
  }
  float renderScale() const { return renderScale_; }
  void setRenderScale(float scale) {
    change(renderScale_, scale == scale ? std::clamp(scale, kMinRenderScale, 1.0f) : 1.0f);  // NaN: full size
  }
  std::uint64_t revision() const { return revision_; }

 private:
  template <class T> void change(T& field, T value) {
    if (field == value) return;
    field = value;
    ++revision_;
  }

  bool fullscreen_ = false;
  bool vsync_ = true;
  int frameCap_ = 60;
  float renderScale_ = 1.0f;
  std::uint64_t revision_ = 0;
};

}  // namespace eng
