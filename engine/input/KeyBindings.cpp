/*
 * Keeps a short list of action and key pairs, searched from the front, in which neither an action
 * nor a key appears twice.
 */
#include "engine/input/KeyBindings.h"

#include <algorithm>

namespace eng::input {

bool KeyBindings::bind(std::string_view action, Key key, std::string* holder) {
  // Checked before anything changes, so a refusal leaves the list as it was; binding an action to
  // its own key again succeeds.
  if (const std::string* other = actionOf(key); other && *other != action) {
    if (holder) *holder = *other;
    return false;
  }
  auto it = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) { return b.action == action; });
  if (it != bindings_.end()) it->key = key;
  else bindings_.push_back(Binding{std::string(action), key});
  return true;
}

std::optional<Key> KeyBindings::keyOf(std::string_view action) const {
  for (const Binding& b : bindings_)
    if (b.action == action) return b.key;
  return std::nullopt;
}

const std::string* KeyBindings::actionOf(Key key) const {
  for (const Binding& b : bindings_)
    if (b.key == key) return &b.action;
  return nullptr;
}

}  // namespace eng::input
