#include "flow/Store.h"

#include "engine/Engine.h"
#include "engine/prefs/Prefs.h"

namespace flow {

eng::Prefs* store(const eng::Component& asking) {
  eng::Prefs* prefs = asking.engine().service<eng::Prefs>();
  if (!prefs) asking.scene().log().warn("no preferences store: " + asking.gameObject().path() + " remembers nothing");
  return prefs;
}

}  // namespace flow
