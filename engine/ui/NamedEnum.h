/*
 * Converts an enumerator from and to its name in level data by a linear search of a table the
 * caller supplies.
 */
#pragma once
// Enumerations written in level data by name ("leftToRight"), not by number.
#include <array>
#include <string>

#include "engine/Reflection.h"

namespace eng::ui {

template <class E> struct EnumName {
  const char* name;
  E value;
};

template <class E, std::size_t N>
bool loadNamedEnum(E& v, const Json& j, LoadContext& ctx, const std::array<EnumName<E>, N>& names) {
  if (j.is_string())
    for (const auto& n : names)
      if (j.get<std::string>() == n.name) {
        v = n.value;
        return true;
      }
  // Reached by a value that is not a string and by an unknown name alike: v keeps its old value
  // and the error quotes the accepted names.
  std::string list;
  for (const auto& n : names) list += (list.empty() ? "\"" : ", \"") + std::string(n.name) + "\"";
  return ctx.fail("one of " + list);
}

template <class E, std::size_t N> const char* nameOf(E v, const std::array<EnumName<E>, N>& names) {
  for (const auto& n : names)
    if (n.value == v) return n.name;
  return "?";
}

}  // namespace eng::ui
