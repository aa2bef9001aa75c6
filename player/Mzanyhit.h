#pragma once
// On each spear: the spear in flight that touches the scenery or the player stops where it is,
// and a second later the view, the HUD and the attack button go back to the player. An enemy's
// hips catch it instead (Hipsmizrakalma).
#include "engine/Component.h"
#include "engine/Reflection.h"

namespace eng {
class Collider;
}  // namespace eng

class Mzanyhit : public eng::Component {
 public:
  void onTriggerEnter(eng::Collider& other) override;
  // A second after a stop: the miss is logged and the player gets his view back.
  void Call();

  static void reflect(eng::TypeBuilder<Mzanyhit>& t);
};
