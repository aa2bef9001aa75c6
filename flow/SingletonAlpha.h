#pragma once
// The screen fade: every scene opens by clearing a full-screen curtain, and every scene change
// the scene loader starts begins by drawing it in.
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng::ui {
class Image;
}

class SingletonAlpha : public eng::Component {
 public:
  // The full-screen curtain.
  eng::ui::Image* Alpha = nullptr;

  static constexpr float kOpenSeconds = 2.0f;
  static constexpr float kCloseSeconds = 0.5f;

  void onCreate() override;

  // Opaque at once, clear over two seconds, then switched off.
  void SetHidden();
  // Clear at once, opaque over half a second; stays on.
  void SetVisible();
  // Switches the curtain off (it has cleared by then).
  void Enable();

  static void reflect(eng::TypeBuilder<SingletonAlpha>& t);
};
