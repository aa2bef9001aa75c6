#pragma once
// The first-run lesson: three markers over three controls, pressed in the order first,
// second, first, third. Runs only while the "Tutorial" key is absent and stores it at the end;
// weapons cannot be drawn before that, so the lesson also unlocks the draw.
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {
class GameObject;
namespace anim {
class ClipPlayer;
}
}  // namespace eng

class Tutorial : public eng::Component {
 public:
  // The markers over the taught controls; each carries a clip player.
  eng::GameObject* Buton1 = nullptr;
  eng::GameObject* Buton2 = nullptr;
  eng::GameObject* Buton3 = nullptr;
  // Their clip players, taken at creation.
  eng::anim::ClipPlayer* buton1 = nullptr;
  eng::anim::ClipPlayer* buton2 = nullptr;
  eng::anim::ClipPlayer* buton3 = nullptr;
  // Presses of the first control.
  int a = 0;

  void onCreate() override;
  void One();
  void Two();
  void Theree();

  // True while the lesson runs in this scene (the key was absent at creation).
  bool running = false;

  static void reflect(eng::TypeBuilder<Tutorial>& t);
};
