#pragma once
// The per-scene part of the advertising service: pumps the engine's AdService once per
// tick, after the frame pass, and marks the scene's life, so subscriptions made by the
// scene's components end with it.
#include <memory>

#include "engine/Scene.h"

namespace eng {

class AdEventPump final : public SceneModule {
 public:
  explicit AdEventPump(Scene& scene) : scene_(scene), alive_(std::make_shared<int>(0)) {}
  void afterFrame(float dt) override;
  // Expires when the scene ends.
  std::weak_ptr<const void> sceneAlive() const { return alive_; }

 private:
  Scene& scene_;
  std::shared_ptr<const void> alive_;
};

}  // namespace eng
