/*
 * Collects the distances reported during a physics step as two marks, turns them into the shop's
 * flag afterwards, and caches the lesson lookup.
 */
#include "combat/BotClassScene.h"

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "flow/Tutorial.h"
#include "shop/Market.h"

namespace {

// Closer than this, the player may not throw a spear.
constexpr float kTooClose = 3.7f;

}  // namespace

const Tutorial* BotClassScene::lesson() {
  if (!lessonFound_) {
    lessonFound_ = true;
    lesson_ = scene_.single<Tutorial>(true);
  }
  return lesson_;
}

void BotClassScene::measured(float distance) {
  if (distance < kTooClose) close_ = true;
  if (distance > kTooClose) far_ = true;
}

void BotClassScene::afterPhysicsStep(float) {
  // Close outranks far: soldiers at 3 and 10 units set both marks, and the flag becomes true.
  if (close_) Market::mesafeC = true;
  else if (far_) Market::mesafeC = false;
  close_ = far_ = false;
}
