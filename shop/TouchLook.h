#pragma once
// The attack buttons as a phone shows them: a round touch area under each, since the sword
// pictures alone do not say where a thumb should go. On the desktop the areas stay hidden. The
// device layout sets `isAndroid` as it does for the other touch-aware components.
#include "engine/Component.h"
#include "engine/Reflection.h"

class TouchLook : public eng::Component {
 public:
  bool isAndroid = false;
  eng::GameObject* touchAreas = nullptr;  // shown only on a phone

  void onCreate() override;

  static void reflect(eng::TypeBuilder<TouchLook>& t);
};
