#include "app/Setup.h"

#include "engine/Engine.h"

// Each subsystem adds its include and its call below, guarded by the library's HAVE_ flag.
#ifdef HAVE_ENG_RENDER
#include "engine/render/RenderTypes.h"
#endif
#ifdef HAVE_ENG_PHYSICS
#include "engine/physics/PhysicsTypes.h"
#endif
#ifdef HAVE_ENG_AUDIO
#include "engine/audio/AudioRegistration.h"
#endif
#ifdef HAVE_ENG_ADS
#include "engine/ads/AdsRegistration.h"
#endif
#ifdef HAVE_ENG_UI
#include "engine/ui/Ui.h"
#endif
#ifdef HAVE_ENG_NAV
#include "engine/nav/Navigation.h"
#endif
#ifdef HAVE_ENG_ANIM
#include "engine/anim/Register.h"
#endif

#ifdef HAVE_GAME_FLOW
#include "flow/FlowRegistration.h"
#endif
#ifdef HAVE_GAME_DIALOG
#include "dialog/QuestRegistration.h"
#endif
#ifdef HAVE_GAME_SHOP
#include "shop/ShopRegistration.h"
#endif
#ifdef HAVE_GAME_PLAYER
#include "player/PlayerRegistration.h"
#endif
#ifdef HAVE_GAME_COMBAT
#include "combat/CombatRegistration.h"
#endif

namespace app {

void registerAll(eng::Engine& engine) {
  (void)engine;
#ifdef HAVE_ENG_RENDER
  eng::registerRenderTypes(engine);
#endif
#ifdef HAVE_ENG_PHYSICS
  eng::registerPhysicsTypes(engine);  // bodies, colliders, the character mover, ragdolls; the per-scene PhysicsWorld
#endif
#ifdef HAVE_ENG_AUDIO
  eng::registerAudio(engine);  // the sound source component; clips and output are services
#endif
#ifdef HAVE_ENG_ADS
  eng::registerAds(engine);  // the per-scene pump that delivers advert events during the tick
#endif
#ifdef HAVE_ENG_UI
  eng::ui::registerUi(engine);  // widget types and the UI scene module; input needs no registration
#endif
#ifdef HAVE_ENG_NAV
  eng::installNavigation(engine);  // NavAgent, the mesh cache service and the per-scene NavWorld
#endif
#ifdef HAVE_ENG_ANIM
  eng::anim::registerTypes(engine);  // StateMachine and ClipPlayer
#endif
#ifdef HAVE_GAME_FLOW
  flow::registerFlow(engine);  // test, loadlevel, SingletonAlpha
#endif
#ifdef HAVE_GAME_DIALOG
  dialog::registerQuest(engine);  // Quest
#endif
#ifdef HAVE_GAME_SHOP
  shop::registerShop(engine);  // Market, Envanter, animasyonlar, Control, WeaponClass
#endif
#ifdef HAVE_GAME_PLAYER
  player::registerPlayer(engine);  // JoystickPlayerExample, mycamera, controlpad
#endif
#ifdef HAVE_GAME_COMBAT
  combat::registerCombat(engine);  // BotClass, LookAtWeapon, dusmankilic
#endif
}

}  // namespace app
