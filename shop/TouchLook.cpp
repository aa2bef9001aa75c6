/*
 * Reads isAndroid once, at creation, to show or hide the touch areas; later changes have no
 * effect.
 */
#include "shop/TouchLook.h"

#include "engine/GameObject.h"

void TouchLook::reflect(eng::TypeBuilder<TouchLook>& t) {
  t.field("isAndroid", &TouchLook::isAndroid).field("touchAreas", &TouchLook::touchAreas);
}

void TouchLook::onCreate() {
  if (eng::alive(touchAreas)) touchAreas->setActive(isAndroid);
}
