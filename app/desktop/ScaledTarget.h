#pragma once
// The world drawn at a share of the window's size and scaled up to it: an offscreen colour and
// depth buffer the renderer draws into, then copied to the window with smoothing. Widgets are
// drawn after, at the window's full size, so text stays sharp.
#include <epoxy/gl.h>

namespace app {

class ScaledTarget {
 public:
  ScaledTarget() = default;
  ~ScaledTarget();
  ScaledTarget(const ScaledTarget&) = delete;
  ScaledTarget& operator=(const ScaledTarget&) = delete;

  // Binds a `width` x `height` buffer to draw into (made or resized as needed); false, with the
  // window's framebuffer bound, when the driver cannot make one.
  bool bind(int width, int height);
  // Copies what was drawn onto the window's framebuffer, `windowWidth` x `windowHeight`, and
  // leaves that bound.
  void present(int windowWidth, int windowHeight) const;

 private:
  void release();

  GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace app
