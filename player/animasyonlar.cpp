#include "player/animasyonlar.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/anim/StateMachine.h"
#include "engine/prefs/Prefs.h"
#include "flow/SaveKeys.h"
#include "flow/Store.h"
#include "player/JoystickPlayerExample.h"
#include "shop/Market.h"

void animasyonlar::onCreate() {
  // On the player the shop and the state machine are the player's own.
  if (!market)
    if (auto* player = gameObject().component<JoystickPlayerExample>()) market = player->market;
  if (!anim) anim = gameObject().component<eng::anim::StateMachine>();
}

void animasyonlar::drawenabled() {
  // Weapons come out only once the tutorial is done.
  eng::Prefs* store = flow::store(*this);
  if (!store || !store->hasKey(keys::Tutorial)) return;
  if (!market) {
    scene().log().warn(gameObject().path() + ": animasyonlar has no market to ask which weapon is chosen");
    return;
  }
  if (market->Sword || market->Sword2 || market->ComboSword) {
    animsword = !animsword;
    setFlag(animsword ? "draw" : "drawback", true);
    startRoutine(itson());
  }
  if (market->Axe || market->Axe2) {
    animaxe = !animaxe;
    setFlag(animaxe ? "axedraw" : "axedrawback", true);
    startRoutine(itson());
  }
}

eng::Routine animasyonlar::itson() {
  // Each run lowers the flag of the current state of both families, the sword's after 0.22 s,
  // the axe's 0.9 s after that; a state that changed meanwhile has its other flag lowered too.
  const bool swordDrawn = animsword;
  co_await eng::wait(0.22f);
  if (swordDrawn) {
    setFlag("draw", false);
    if (!animsword) {
      co_await eng::wait(0.22f);
      setFlag("drawback", false);
    }
  } else {
    setFlag("drawback", false);
  }
  const bool axeDrawn = animaxe;
  co_await eng::wait(0.9f);
  if (axeDrawn) {
    setFlag("axedraw", false);
    if (!animaxe) {
      co_await eng::wait(0.9f);
      setFlag("axedrawback", false);
    }
  } else {
    setFlag("axedrawback", false);
  }
}

void animasyonlar::setFlag(const char* parameter, bool value) {
  if (anim) anim->setBool(parameter, value);
}

void animasyonlar::reflect(eng::TypeBuilder<animasyonlar>& t) {
  t.field("anim", &animasyonlar::anim)
      .field("market", &animasyonlar::market)
      .field("animaxe", &animasyonlar::animaxe)
      .field("animsword", &animasyonlar::animsword)
      .field("animarrow", &animasyonlar::animarrow);
  t.op("drawenabled", &animasyonlar::drawenabled);
}
