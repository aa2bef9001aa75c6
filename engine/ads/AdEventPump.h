#pragma once
// The per-scene part of the advertising service: pumps the engine's AdService once per
// tick, after the frame pass. (Subscriptions made by the scene's components end with them.)
#include "engine/Scene.h"

namespace eng {

class AdEventPump final : public SceneModule {
 public:
  explicit AdEventPump(Scene& scene) : scene_(scene) {}
  void afterFrame(float dt) override;

 private:
  Scene& scene_;
};

}  // namespace eng
