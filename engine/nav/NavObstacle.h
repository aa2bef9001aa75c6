#pragma once
// Something the scene's agents never walk into: an upright circle of `radius` about its
// object (a character moved by other means, the player for instance). After the crowd's step,
// an agent that overlaps it is moved back out along the mesh, so it may press against the
// obstacle but never passes through it.
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {

class NavObstacle : public Component {
 public:
  float radius = 0.3f;

  void onSwitchedOn() override;
  void onSwitchedOff() override;
  static void reflect(TypeBuilder<NavObstacle>& t);
};

}  // namespace eng
