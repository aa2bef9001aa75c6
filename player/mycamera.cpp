#include "player/mycamera.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/InputState.h"
#include "engine/ui/Gui.h"
#include "engine/ui/TextTween.h"
#include "player/controlpad.h"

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
  transform().setPosition(Target->position() - transform().forward() * cameradistance);
}

void mycamera::onGui() { eng::ui::gui(*this).box(gozukenYazi); }
