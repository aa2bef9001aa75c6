#pragma once
// The orbit camera: after every frame it turns by the touch pad or the mouse, smooths its
// angles and sits at a fixed distance behind its target, looking at it. Where the ground, the
// level's fixed geometry or a tree crown (a trigger on kCameraBlockerLayer) lies between the
// target and that place, it is pulled in along the same line to just short of it, at once, and
// eases back out when the way is clear. It also shows the studio splash text in a GUI box.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

class controlpad;

class mycamera : public eng::Component {
 public:
  // Wanted yaw; accumulates without wrapping.
  float Yaxis = 0.0f;
  // Wanted pitch; kept within Rotmin..Rotmax.
  float Xaxis = 0.0f;
  // Fixed: the level data does not set these.
  float RotationSensivity = 2.3f;
  float Smoothtime = 0.18f;
  eng::Transform* Target = nullptr;
  float Rotmin = -40.0f;
  float Rotmax = 80.0f;
  // The smoothed Euler angles (pitch, yaw, roll) last applied, and their smoothing state.
  eng::Vec3 targetRotation{0.0f};
  eng::Vec3 currentvel{0.0f};
  controlpad* cameracontrolpad = nullptr;
  float cameradistance = 5.0f;
  bool isPC = false;
  bool isAndroid = false;
  // The splash text shown now.
  std::string gozukenYazi;

  // Triggers on this layer keep the camera out (tree crowns) and meet nothing else's queries.
  static constexpr int kCameraBlockerLayer = 8;
  // How far from its target the camera is now: cameradistance, or less where it was pulled in.
  float pulledDistance() const { return pulled_ < 0.0f ? cameradistance : pulled_; }

  void onCreate() override;
  void onLateFrame(float dt) override;
  void onGui() override;

  static void reflect(eng::TypeBuilder<mycamera>& t);

 private:
  // The free distance from `from` along `back`, up to cameradistance.
  float room(eng::Vec3 from, eng::Vec3 back) const;
  float pulled_ = -1.0f;
};
