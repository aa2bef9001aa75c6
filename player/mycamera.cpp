#include "player/mycamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Gui.h"
#include "engine/ui/TextTween.h"
#include "player/controlpad.h"

namespace {
// What the camera keeps between itself and what is in its way (its near plane, and a little).
constexpr float kNearMargin = 0.35f;
// Never closer to its target than this.
constexpr float kClosest = 0.3f;
// Pulled in, it goes back out at this rate (a time constant of a quarter second).
constexpr float kEaseOutRate = 4.0f;
// Closer than this to where it should be, it is there.
constexpr float kSettled = 0.005f;
// Moving things the view may look past on its way back.
constexpr int kMaxPassedThrough = 8;
}  // namespace

void mycamera::reflect(eng::TypeBuilder<mycamera>& t) {
  t.field("Yaxis", &mycamera::Yaxis)
      .field("Xaxis", &mycamera::Xaxis)
      .field("Target", &mycamera::Target)
      .field("cameracontrolpad", &mycamera::cameracontrolpad)
      .field("cameradistance", &mycamera::cameradistance)
      .field("isPC", &mycamera::isPC)
      .field("isAndroid", &mycamera::isAndroid);
}

void mycamera::onCreate() {
  eng::ui::TextTweenOptions splash;
  splash.scramble = eng::ui::ScrambleMode::All;
  startRoutine(eng::ui::tweenText(
      scene(), [this] { return gozukenYazi; }, [this](const std::string& text) { gozukenYazi = text; }, "ZUV GAMES",
      3.0f, splash));
}

void mycamera::onLateFrame(float dt) {
  // Clamped before this frame's input: the target may overshoot for a frame, never settle there.
  Xaxis = std::clamp(Xaxis, Rotmin, Rotmax);
  if (isAndroid) {
    if (cameracontrolpad && eng::alive(cameracontrolpad)) {
      const eng::Vec2 pad = cameracontrolpad->Inputvector();
      Yaxis += pad.x * RotationSensivity;
      Xaxis -= pad.y * RotationSensivity;
    } else {
      warnOnce("cameracontrolpad",
               gameObject().path() +
                   ": mycamera: isAndroid is on but cameracontrolpad is not set; touches do not turn the camera");
    }
  }
  if (isPC) {
    if (const eng::input::InputState* in = engine().service<eng::input::InputState>()) {
      Yaxis += in->axis("Mouse X") * RotationSensivity;
      Xaxis -= in->axis("Mouse Y") * RotationSensivity;
    }
  }
  // One 3-component value, not wrapped: a yaw past 360 is smoothed numerically.
  targetRotation = eng::smoothDamp(targetRotation, eng::Vec3(Xaxis, Yaxis, 0.0f), currentvel, Smoothtime, dt);
  transform().setEulerAngles(targetRotation);
  if (!Target || !eng::alive(Target)) {
    warnOnce("Target", gameObject().path() + ": mycamera: Target is not set; the camera turns but does not follow");
    return;
  }
  const eng::Vec3 back = -transform().forward();
  const float free = room(Target->position(), back);
  // In at once, so it is never seen inside anything; out smoothly, so it does not jump back.
  if (pulled_ < 0.0f || free < pulled_) pulled_ = free;
  else if (free - pulled_ < kSettled) pulled_ = free;
  else pulled_ += (free - pulled_) * (1.0f - std::exp(-kEaseOutRate * dt));
  transform().setPosition(Target->position() + back * pulled_);
}

float mycamera::room(eng::Vec3 from, eng::Vec3 back) const {
  const eng::PhysicsWorld* world = scene().findModule<eng::PhysicsWorld>();
  if (!world || cameradistance <= 0.0f) return cameradistance;
  const float reach = cameradistance + kNearMargin;
  float nearest = reach;
  // Characters, corpses and thrown things move: the camera looks past them, not in front.
  auto fixed = [](const eng::Collider& c) {
    if (dynamic_cast<const eng::CharacterMover*>(&c)) return false;
    for (const eng::Body* b : c.gameObject().components<eng::Body>())
      if (b->enabled()) return false;
    return true;
  };
  float travelled = 0.0f;
  eng::Vec3 origin = from;
  for (int i = 0; i < kMaxPassedThrough && travelled < reach; ++i) {
    eng::RayHit hit;
    if (!world->castRay(origin, back, reach - travelled, hit)) break;
    if (fixed(*hit.collider)) {
      nearest = travelled + hit.distance;
      break;
    }
    travelled += hit.distance + 0.01f;
    origin = from + back * travelled;
  }
  eng::RayHit crown;
  if (world->castRay(from, back, reach, crown, eng::QueryFilter{1u << kCameraBlockerLayer, true}))
    nearest = std::min(nearest, crown.distance);
  return std::clamp(nearest - kNearMargin, kClosest, cameradistance);
}

void mycamera::onGui() { eng::ui::gui(*this).box(gozukenYazi); }
