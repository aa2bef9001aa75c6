#pragma once
// Which key does which action: the game names its keyboard actions ("strike", "pause", ...)
// and binds one key to each. Input stays raw keys (what a recording holds); bindings turn
// them into actions inside the game, so a rebinding changes what a key does, never what
// was pressed.
//
// A key does at most one action: bind() refuses a key another action holds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Key.h"

namespace eng::input {

class KeyBindings {
 public:
  struct Binding {
    std::string action;
    Key key;
  };

  // Binds `key` to `action` (replacing its key). False, and nothing changes, when another
  // action holds `key`; `holder` then names it.
  bool bind(std::string_view action, Key key, std::string* holder = nullptr);
  // Forgets every binding.
  void clear() { bindings_.clear(); }

  std::optional<Key> keyOf(std::string_view action) const;
  // The action `key` is bound to, or null.
  const std::string* actionOf(Key key) const;
  const std::vector<Binding>& all() const { return bindings_; }

 private:
  std::vector<Binding> bindings_;  // in the order first bound
};

}  // namespace eng::input
