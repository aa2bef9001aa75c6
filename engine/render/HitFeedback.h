#pragma once
// What a blow looks like on screen, and nothing more: a short flash on the struck body, a red
// edge round the screen when the player is hurt, a short shake of the view on a kill. The game
// reports the moments; the front end draws them. Nothing here feeds back into the game: no
// component reads it, it draws no random numbers, and it is not part of the state's digest, so
// a game plays the same with it or without it (headless runs have none).
//
// An engine service (engine.setService<eng::HitFeedback>(&feedback)); times are the clock's
// real (unscaled) seconds, so slow motion does not stretch a flash.
#include <vector>

#include "engine/Math.h"

namespace eng {

class Engine;
class GameObject;

class HitFeedback {
 public:
  static constexpr float kFlashSeconds = 0.15f;
  static constexpr float kHurtSeconds = 0.45f;
  static constexpr float kShakeSeconds = 0.3f;
  // How far the view swings at the start of a shake of strength 1, in world units.
  static constexpr float kShakeReach = 0.12f;

  // `target` (and what hangs under it) flashes.
  void struck(const GameObject& target, double now);
  void hurt(double now);
  void shake(double now, float strength = 1.0f);
  // Forgets everything (a new scene: its objects are new).
  void clear();

  // How strongly `target` itself flashes now, 0..1 (its parents' flashes not included).
  float flashOf(const GameObject& target, double now) const;
  bool anyFlash(double now) const;
  // How strong the red edge is now, 0..1.
  float hurtEdge(double now) const;
  // Where the view stands off its place now, along its own right and up (`eyeRotation`); zero
  // when no shake runs. A fixed pattern, so the same moment always shakes the same way.
  Vec3 shakeOffset(double now, Quat eyeRotation) const;

 private:
  struct Flash {
    const GameObject* target;  // compared, never followed
    double start;
  };
  std::vector<Flash> flashes_;
  double hurtStart_ = -1e9;
  double shakeStart_ = -1e9;
  float shakeStrength_ = 0.0f;
};

// The engine's HitFeedback service, or null (nothing to tell).
HitFeedback* hitFeedback(const Engine& engine);

}  // namespace eng
