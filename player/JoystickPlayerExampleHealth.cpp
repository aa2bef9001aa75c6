// Health, the health bar, and the death sequence.
#include <cstdio>
#include <string>

#include "engine/Engine.h"
#include "engine/anim/StateMachine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Colliders.h"
#include "engine/render/HitFeedback.h"
#include "engine/ui/Image.h"
#include "player/JoystickPlayerExample.h"

namespace {

std::string number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

void JoystickPlayerExample::playerdamage() {
  // A fallen player takes no more hits: blades that land in the step of the killing blow, or
  // later on the corpse, change nothing.
  if (dead_) return;
  if (present(gansesi, "gansesi")) gansesi->play();
  anacan -= static_cast<float>(HealthMiss);
  if (eng::HitFeedback* feedback = eng::hitFeedback(engine())) feedback->hurt(engine().clock().realTime);
  if (present(canimage, "canimage")) canimage->setFill(anacan / 100.0f);
  engine().log().event("damage", number(static_cast<float>(HealthMiss)) + ", health " + number(anacan));
}

void JoystickPlayerExample::playerdie() {
  // Several blades may report the killing blow in the same step; the player dies once.
  if (dead_) return;
  dead_ = true;
  if (aanim) aanim->setEnabled(false);
  if (boxCollider) boxCollider->setEnabled(false);
  if (present(object, "object")) scene().instantiate(*object, transform().position(), transform().rotation());
  if (present(anaolumses, "anaolumses")) anaolumses->play();
  if (present(anacanvas, "anacanvas")) anacanvas->setActive(false);
  engine().log().event("death", "player");
  gameObject().setActive(false);
  invoke("ikisaniye", 2.0f);
}

void JoystickPlayerExample::ikisaniye() {
  if (present(deadnacanvas, "deadnacanvas")) deadnacanvas->setActive(true);
  setEnabled(false);
}
