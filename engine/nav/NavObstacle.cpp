/*
 * Keeps an obstacle listed with its scene's NavWorld while it is switched on, and exposes its
 * radius to reflection.
 */
#include "engine/nav/NavObstacle.h"

#include "engine/nav/NavWorld.h"

namespace eng {

void NavObstacle::reflect(TypeBuilder<NavObstacle>& t) { t.field("radius", &NavObstacle::radius); }

void NavObstacle::onSwitchedOn() { scene().module<NavWorld>().addObstacle(*this); }

void NavObstacle::onSwitchedOff() {
  if (NavWorld* world = scene().findModule<NavWorld>()) world->removeObstacle(*this);
}

}  // namespace eng
