/*
 * Probes for a usable display and owns the window, its OpenGL context and SDL's video subsystem.
 * displayAvailable() starts video only to see which driver SDL picks and stops it again, so it
 * leaves nothing open for SdlWindow. open() builds in a fixed order: video, context attributes,
 * window, context, version check. A failure part-way leaves the finished pieces to the destructor,
 * which takes them down in reverse.
 */
#include "app/desktop/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "app/IconArt.h"

namespace app {

namespace {

bool showsNothing(const std::string& driver) { return driver == "offscreen" || driver == "dummy" || driver == "evdev"; }

}  // namespace

bool displayAvailable(std::string& error) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* x = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as unset.
  const bool named = (x && *x) || (wayland && *wayland);
  // Nothing to probe: say so before SDL's drivers print their own complaints.
  if (!named && (!asked || !*asked)) {
    error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return false;
  }
  const char* current = SDL_GetCurrentVideoDriver();
  // The name is copied before video is quit, because afterwards SDL has no current driver to
  // report.
  const std::string driver = current ? current : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // With SDL_VIDEODRIVER=dummy the driver equals the one asked for, so this passes; when SDL fell
  // back to such a driver by itself, it does not.
  if (!showsNothing(driver) || (asked && driver == asked)) return true;
  error = named ? std::string("no usable display: SDL could open none (it offers only its '") + driver + "' driver)"
                : "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  return false;
}

// The context goes before its window, and both before the video subsystem. Each has its own guard,
// so an object that was never opened, or only partly, is handled too.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(const std::string& title, int width, int height, bool vsync, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return false;
  }
  videoUp_ = true;
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("could not open an OpenGL window (") + SDL_GetError() + ")";
    return false;
  }
  setIcon();
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("OpenGL 3.3 core is not available on this display (") + SDL_GetError() +
            "); with Mesa, LIBGL_ALWAYS_SOFTWARE=1 gives a software renderer";
    return false;
  }
  // epoxy gives ten times the major version plus the minor: 33 is 3.3, and 21 would be reported as
  // 2.1. It asks the current context, which creating one has just made current.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 core is needed, this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10);
    return false;
  }
  setVsync(vsync);
  return true;
}

// Adaptive vsync where offered, plain vsync otherwise; no vsync is fine too (the loop copes).
void SdlWindow::setVsync(bool on) const {
  if (!context_) return;
  if (on) {
    // An interval of -1 asks for adaptive vsync, and SDL returns non-zero where it is not
    // supported.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
}

bool SdlWindow::windowedGeometry(int& x, int& y, int& width, int& height) const {
  // A maximised window is refused as well, since its size is not the one to go back to. On false
  // the outputs are left untouched.
  if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) return false;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  return true;
}

void SdlWindow::place(int x, int y) const {
  if (window_) SDL_SetWindowPosition(window_, x, y);
}

void SdlWindow::setIcon() const {
  constexpr int kSize = 64;
  // The surface made below refers to these pixels without copying them, so the vector must outlive
  // it. A row is 64 * 4 = 256 bytes.
  std::vector<std::uint8_t> pixels = drawIcon(kSize);
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kSize, kSize, 32, kSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return;  // a window without an icon still plays
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::swap() const { SDL_GL_SwapWindow(window_); }

void SdlWindow::setFullscreen(bool on) const {
  if (window_) SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace app
