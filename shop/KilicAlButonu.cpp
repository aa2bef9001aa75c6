/*
 * Polls the market's ComboSword flag each frame and mirrors its inverse onto the button's active
 * state.
 */
#include "shop/KilicAlButonu.h"

#include "engine/GameObject.h"
#include "shop/Market.h"

void KilicAlButonu::reflect(eng::TypeBuilder<KilicAlButonu>& t) {
  t.field("market", &KilicAlButonu::market).field("buton", &KilicAlButonu::buton);
}

void KilicAlButonu::onFrame(float) {
  if (!eng::alive(market) || !eng::alive(buton)) return;
  const bool wanted = !market->ComboSword;
  // Written only when the state differs, not every frame.
  if (buton->activeSelf() != wanted) buton->setActive(wanted);
}
