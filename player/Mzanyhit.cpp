#include "player/Mzanyhit.h"

#include "engine/Engine.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "player/JoystickPlayerExample.h"

namespace {

// The view comes back this long after the spear stopped.
constexpr float kHandBack = 1.0f;

// The player whose spears these are; he may have fallen while his spear flies.
JoystickPlayerExample* thrower(const eng::Scene& scene) { return scene.single<JoystickPlayerExample>(true); }

}  // namespace

void Mzanyhit::reflect(eng::TypeBuilder<Mzanyhit>& t) { t.op("Call", &Mzanyhit::Call); }

void Mzanyhit::onTriggerEnter(eng::Collider& other) {
  // Only this spear, in flight: a spare in the hand or a spent spear touches things harmlessly.
  JoystickPlayerExample* player = thrower(scene());
  if (!player || !player->catches(gameObject())) return;
  // Scenery is solid and on the default layer; the volumes spread through a level (reach, blades,
  // catches, dialog zones) are no obstacle, and the enemies are the hips' business.
  const eng::GameObject& struck = other.gameObject();
  const bool scenery = !struck.compareTag("mogollar") && struck.layer == 0 && !other.trigger;
  if (!scenery && !struck.compareTag("viking")) return;
  player->spearStopped();
  invoke("Call", kHandBack);
}

void Mzanyhit::Call() {
  scene().log().info("Bilinmeyen Nesne");
  if (JoystickPlayerExample* player = thrower(scene())) player->handBack();
}
