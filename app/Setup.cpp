#include "app/Setup.h"

#include "ads/AdsRegistration.h"
#include "app/DataPaths.h"
#include "combat/CombatRegistration.h"
#include "dialog/DialogRegistration.h"
#include "engine/Engine.h"
#include "engine/ads/AdsRegistration.h"
#include "engine/anim/Register.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Ui.h"
#include "flow/FlowRegistration.h"
#include "player/PlayerRegistration.h"
#include "shop/ShopRegistration.h"

namespace app {

void registerAll(eng::Engine& engine) {
  // The engine's subsystems first: the game's types refer to theirs.
  eng::registerRenderTypes(engine);
  eng::registerPhysicsTypes(engine);  // bodies, colliders, the character mover, ragdolls; the per-scene PhysicsWorld
  eng::registerAudio(engine);         // the sound source component; clips and output are services
  eng::registerAds(engine);           // the per-scene pump that delivers advert events during the tick
  eng::ui::registerUi(engine);        // widget types and the UI scene module; input needs no registration
  eng::installNavigation(engine);     // NavAgent, the mesh cache service and the per-scene NavWorld
  eng::anim::registerTypes(engine);   // StateMachine and ClipPlayer

  // Then each game folder, registering exactly the types it compiles.
  flow::registerFlow(engine);      // test, loadlevel, SingletonAlpha, Tutorial
  dialog::registerDialog(engine);  // Quest
  shop::registerShop(engine);      // Market, Envanter
  player::registerPlayer(
      engine);  // JoystickPlayerExample, mycamera, controlpad, animasyonlar, Control, LookAtWeapon, dusmankilic
  combat::registerCombat(engine);  // BotClass, WeaponClass
  ads::registerAds(engine);        // Bannerreklam, GecisManager, rewarded2
}

void useBakedNavMeshes(eng::Engine& engine) {
  const std::string folder = navMeshFolder();
  if (!folder.empty()) eng::installNavigation(engine).cache().setBakedFolder(folder, &engine.log());
}

}  // namespace app
