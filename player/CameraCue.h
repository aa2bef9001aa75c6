#pragma once
// On a phone, a new player cannot know that dragging on the right of the screen turns the
// camera. On a first run (the lesson not yet learnt) a faint cue lies over the camera's touch
// pad until the player first drags on it; it never shows again once the lesson is done, nor on
// the desktop, where the mouse turns the camera. The device layout sets `isAndroid`.
#include "engine/Component.h"
#include "engine/Reflection.h"

class controlpad;

class CameraCue : public eng::Component {
 public:
  bool isAndroid = false;
  eng::GameObject* cue = nullptr;
  controlpad* pad = nullptr;

  void onCreate() override;
  void onPhysicsStep(float dt) override;

  static void reflect(eng::TypeBuilder<CameraCue>& t);
};
