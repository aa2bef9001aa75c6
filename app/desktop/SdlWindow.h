#pragma once
// The game window and its OpenGL 3.3 core context.
#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;

namespace app {

// Whether a window can be shown at all: false with `error` naming what is missing when SDL's
// video starts on none but its drivers that show nothing (off-screen, dummy), unless one of
// those was asked for by name in SDL_VIDEODRIVER.
bool displayAvailable(std::string& error);

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens a resizable window; false with `error` set when there is no display or no GL 3.3 core.
  bool open(const std::string& title, int width, int height, bool vsync, std::string& error);
  SDL_Window* handle() const { return window_; }
  SDL_GLContext context() const { return context_; }
  // Size of the GL drawable in pixels (may exceed the window size on high-density screens).
  void drawableSize(int& width, int& height) const;
  void swap() const;
  // The whole screen at the desktop's resolution, or back to the window.
  void setFullscreen(bool on) const;
  // Waits for the display between frames (adaptive where offered), or not.
  void setVsync(bool on) const;
  // The window's place and size in screen coordinates, when it is a window (not the whole screen).
  bool windowedGeometry(int& x, int& y, int& width, int& height) const;
  void place(int x, int y) const;

 private:
  // The game's icon on the window's title bar and task switcher.
  void setIcon() const;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoUp_ = false;
};

}  // namespace app
