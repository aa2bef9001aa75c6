#pragma once
// An operation of a component bound in level data, as buttons and sliders call them:
//
//   {"target": "/Canvas/Shop", "component": "Market", "op": "ShopTrue"}
//
// The target is an object reference (a path, or "./..." inside a template); the component
// is a registered type on that object and the op one of that type's operations. All three
// are checked when the level loads; a level that names anything else is refused.
#include <string>

#include "engine/Listeners.h"
#include "engine/Log.h"
#include "engine/Reflection.h"

namespace eng::ui {

struct BoundCall {
  Component* target = nullptr;
  std::string op;
  // Watches the target as a code listener's owner is watched: the widget may outlive it (an
  // object kept alive across loads), and then the target must not even be asked.
  ListenerOwner targetLife;

  void setTarget(Component* c) {
    target = c;
    targetLife = ListenerOwner(c);
  }
  // Calls the operation; false (with a warning in `log`) when the target has been destroyed.
  bool call(Log& log) const;
};

}  // namespace eng::ui

namespace eng {
template <> struct FieldCodec<ui::BoundCall> {
  static bool load(ui::BoundCall& v, const Json& j, LoadContext& ctx);
  static void remap(ui::BoundCall& v, const RefMap& m);
};
}  // namespace eng
