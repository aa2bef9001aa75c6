/*
 * Sets the player up when it is created and registers the names by which its fields and operations
 * are reached. Creation publishes the HUD, the blood sound and the orbit camera through statics,
 * lists the tagged enemies as spear targets and looks up the player's own components. The
 * movement, health and spear code then work on what was gathered here. Optional references go
 * through present, which ends in reportMissing when one is null or destroyed.
 */
#include "player/JoystickPlayerExample.h"

#include <algorithm>

#include "combat/BotClass.h"
#include "engine/Engine.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachine.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/physics/Body.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Stick.h"
#include "flow/test.h"
#include "player/animasyonlar.h"
#include "player/mycamera.h"
#include "shop/Market.h"

// The strings passed to invoke elsewhere ("ikisaniye", "saniye", "Invoke_") name operations
// registered here, so a rename has to change both. Members that onCreate fills itself, such as
// aanim, Hit and mycameras, are not registered.
void JoystickPlayerExample::reflect(eng::TypeBuilder<JoystickPlayerExample>& t) {
  t.field("anacan", &JoystickPlayerExample::anacan)
      .field("ckamera", &JoystickPlayerExample::ckamera)
      .field("vJoy", &JoystickPlayerExample::vJoy)
      .field("anacanvas", &JoystickPlayerExample::anacanvas)
      .field("deadnacanvas", &JoystickPlayerExample::deadnacanvas)
      .field("canimage", &JoystickPlayerExample::canimage)
      .field("gansesi", &JoystickPlayerExample::gansesi)
      .field("anacamera", &JoystickPlayerExample::anacamera)
      .field("knife", &JoystickPlayerExample::knife)
      .field("isPC", &JoystickPlayerExample::isPC)
      .field("isAndroid", &JoystickPlayerExample::isAndroid)
      .field("HealthMiss", &JoystickPlayerExample::HealthMiss)
      .field("object", &JoystickPlayerExample::object)
      .field("anaolumses", &JoystickPlayerExample::anaolumses)
      .field("walkSpeed", &JoystickPlayerExample::walkSpeed)
      .field("turnSmoothTime", &JoystickPlayerExample::turnSmoothTime)
      .field("speedSmoothTime", &JoystickPlayerExample::speedSmoothTime)
      .field("market", &JoystickPlayerExample::market)
      .field("drawbutton", &JoystickPlayerExample::drawbutton)
      .field("Force", &JoystickPlayerExample::Force)
      .field("mzuyari", &JoystickPlayerExample::mzuyari)
      .field("level6", &JoystickPlayerExample::level6)
      .field("SitEtki", &JoystickPlayerExample::SitEtki)
      .field("animationG", &JoystickPlayerExample::animationG)
      .op("ControlCanMarket", &JoystickPlayerExample::ControlCanMarket)
      .op("playerdamage", &JoystickPlayerExample::playerdamage)
      .op("playerdie", &JoystickPlayerExample::playerdie)
      .op("ikisaniye", &JoystickPlayerExample::ikisaniye)
      .op("Gate", &JoystickPlayerExample::Gate)
      .op("saniye", &JoystickPlayerExample::saniye)
      .op("MzEvent", &JoystickPlayerExample::MzEvent)
      .op("Mzevent_knifefalse", &JoystickPlayerExample::Mzevent_knifefalse)
      .op("MZ", &JoystickPlayerExample::MZ)
      .op("Invoke_", &JoystickPlayerExample::Invoke_);
}

void JoystickPlayerExample::onCreate() {
  // Both statics let the spear code reach this level's sound and HUD without holding the player:
  // the catch plays the one, handBack shows the other.
  MZBloodSound = gansesi;
  Anacanvas_MZ = anacanvas;

  if (present(anacamera, "anacamera")) {
    mycameras = anacamera->gameObject().component<mycamera>();
    if (!mycameras) warnOnce("mycameras", who() + "the camera " + anacamera->gameObject().path() + " has no mycamera");
  }
  // Null when the camera or its mycamera is missing; handBack checks for that before switching it
  // on.
  staticCamera = mycameras;
  boxCollider = gameObject().component<eng::BoxCollider>();

  for (eng::GameObject* enemy : scene().findAllWithTag("mogollar")) {
    if (BotClass* bot = enemy->component<BotClass>()) PatrolEtki.push_back(bot);
    else
      warnOnce("PatrolEtki:" + enemy->path(),
               who() + "enemy " + enemy->path() + " has no BotClass; it is a spear target only");
    // Added with or without a BotClass, so indices in Hit and PatrolEtki can differ: of three
    // enemies with the second lacking one, Hit gets three and PatrolEtki two.
    Hit.push_back(enemy);
  }
  // Eight tagged enemies give 8 while level6 is empty; a single entry in level6 makes it 12,
  // whatever was found.
  test::MaxEnemy = level6.empty() ? static_cast<int>(Hit.size()) : 12;
  // The upper bound is exclusive, so five enemies give an index from 0 to 4. With none it stays 0,
  // and spearTarget then returns null.
  spear.target = Hit.empty() ? 0 : scene().random().range(0, static_cast<int>(Hit.size()));
  BotClass::ListCountCont = static_cast<int>(Hit.size());

  charactercontroller = gameObject().component<eng::CharacterMover>();
  aanim = gameObject().component<eng::anim::StateMachine>();
  animasyonlar = gameObject().component<::animasyonlar>();
  ControlCanMarket();
}

void JoystickPlayerExample::ControlCanMarket() {
  // The bar takes a fraction: 45 health gives 0.45. Nothing is clamped here, so 130 passes 1.3.
  if (present(canimage, "canimage")) canimage->setFill(anacan / 100.0f);
}

void JoystickPlayerExample::Gate() {
  if (present(animationG, "animationG")) animationG->play();
}

std::string JoystickPlayerExample::who() const { return gameObject().path() + ": JoystickPlayerExample: "; }

void JoystickPlayerExample::reportMissing(std::string_view field) {
  warnOnce(field, who() + std::string(field) + " is not set (or was destroyed); what needs it is skipped");
}
