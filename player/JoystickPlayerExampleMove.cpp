// The movement step: input, turning towards the stick as seen from the camera, the eased
// speed, the character mover, the locomotion flags and the desktop strike key.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/anim/StateMachine.h"
#include "engine/input/InputState.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Stick.h"
#include "flow/KeyActions.h"
#include "player/JoystickPlayerExample.h"
#include "player/animasyonlar.h"
#include "shop/Market.h"

namespace {

struct ShopFlags {
  bool sword = false, baxe = false, arrow = false;
};

}  // namespace

void JoystickPlayerExample::onPhysicsStep(float dt) {
  if (gamedialogjoys) {
    holdStill();
    attackKeyPressed();  // a press while held is dropped, not kept for later
  } else {
    readInput();
    const float length = glm::length(input);
    // A unit direction: the top speed does not depend on how far the stick is pushed.
    const eng::Vec2 dir = length > 0.00001f ? input / length : eng::Vec2(0.0f);
    walk(dir, dt);
    setLocomotion(dir, dt);
    if (attackKeyPressed()) attack();
  }
  // Last, and even while a dialog holds the player: a spear in flight keeps homing in.
  steerSpear();
}

void JoystickPlayerExample::onFrame(float) {
  // Physics steps run zero or more times a frame: a press in a frame without a step waits
  // for the next one, and a frame with several steps attacks once.
  // A press while the game is stopped (the pause menu, the shop, a key being rebound) is not
  // kept for when it goes on.
  if (engine().clock().timeScale() <= 0.0f) return;
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  const long frame = scene().clock().frame;
  if (in && in->actionDown(actions::Strike.id, actions::Strike.fallback) && attackFrame_ != frame) {
    attackFrame_ = frame;
    attackPending_ = true;
  }
}

bool JoystickPlayerExample::attackKeyPressed() {
  const eng::input::InputState* in = engine().service<eng::input::InputState>();
  const long frame = scene().clock().frame;
  if (in && in->actionDown(actions::Strike.id, actions::Strike.fallback) && attackFrame_ != frame) {
    attackFrame_ = frame;
    return true;
  }
  return std::exchange(attackPending_, false);
}

void JoystickPlayerExample::readInput() {
  if (isPC) {
    if (const eng::input::InputState* in = engine().service<eng::input::InputState>())
      input = {in->axis("Horizontal"), in->axis("Vertical")};
    else warnOnce("input", who() + "isPC is on but there is no input state; the keyboard is not read");
  }
  // The stick overrides the keyboard when both are on.
  if (isAndroid && present(vJoy, "vJoy")) input = {vJoy->horizontal(), vJoy->vertical()};
}

void JoystickPlayerExample::walk(eng::Vec2 dir, float dt) {
  const ShopFlags shop = market ? ShopFlags{market->jysword, market->jybaxe, market->jyarrow} : ShopFlags{};
  if (shop.arrow && shop.baxe && shop.sword) return;
  if (dir == eng::Vec2(0.0f)) {
    if (present(drawbutton, "drawbutton")) drawbutton->setInteractable(true);
  } else {
    const float cameraYaw = present(ckamera, "ckamera") ? ckamera->eulerAngles().y : 0.0f;
    const float targetYaw = cameraYaw + std::atan2(dir.x, dir.y) * eng::kRadToDeg;
    const float yaw =
        eng::smoothDampAngle(transform().eulerAngles().y, targetYaw, turnSmoothVelocity, turnSmoothTime, dt);
    transform().setEulerAngles({0.0f, yaw, 0.0f});
    if (present(drawbutton, "drawbutton")) drawbutton->setInteractable(false);
  }
  currentSpeed = eng::smoothDamp(currentSpeed, walkSpeed * glm::length(dir), speedSmoothVelocity, speedSmoothTime, dt);
  // During a strike the player may turn but stays where he is.
  if (shop.sword || shop.baxe) return;
  if (!present(charactercontroller, "charactercontroller")) return;
  charactercontroller->move(transform().forward() * currentSpeed * dt);
  const eng::PhysicsWorld* world = scene().findModule<eng::PhysicsWorld>();
  charactercontroller->moveWithGravity(world ? world->gravity() : eng::Vec3(0.0f, -9.81f, 0.0f));
}

void JoystickPlayerExample::setLocomotion(eng::Vec2 dir, float dt) {
  const bool moving = glm::length(dir) > 0.0f;
  const bool striking = market && (market->jysword || market->jybaxe);
  const ::animasyonlar* drawn = animasyonlar;
  auto flag = [&](const char* name, bool value) {
    if (aanim) aanim->setBool(name, value);
  };
  if (drawn && (drawn->animsword || drawn->animaxe)) {
    walkSpeed = 3.0f;
    if (!striking) flag("runforest", moving);
  }
  if (!drawn || !drawn->animarrow) {
    if (moving) {
      flag("kos", true);
      walkSpeed += (6.0f - walkSpeed) * std::clamp(dt, 0.0f, 1.0f);
    } else {
      flag("kos", false);
    }
  } else {
    walkSpeed = 3.0f;
    flag("debugforest", moving);
  }
}

void JoystickPlayerExample::attack() {
  if (!present(market, "market")) return;
  if (!market->type().op("ButtonChanges1")) {
    warnOnce("ButtonChanges1", who() + "the shop has no attack operation ButtonChanges1; the R key does nothing");
    return;
  }
  market->call("ButtonChanges1");
}

void JoystickPlayerExample::holdStill() {
  // The default pose and parameters, applied at once.
  if (aanim) aanim->resetToDefault();
}
