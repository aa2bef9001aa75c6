#pragma once
// The lines of a dialog, as many as its steps can reach. A level that holds fewer is refused
// at load, at the list's own place in the file, so no step ever reads past the end.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Reflection.h"

namespace dialog {

template <std::size_t Min> struct Lines : std::vector<std::string> {
  static constexpr std::size_t kMin = Min;
  using std::vector<std::string>::vector;

  // Line k, or nothing when the list was left out of the level (the creation warns of that).
  const std::string& line(int k) const {
    static const std::string none;
    return k >= 0 && static_cast<std::size_t>(k) < this->size() ? (*this)[static_cast<std::size_t>(k)] : none;
  }
};

}  // namespace dialog

namespace eng {

template <std::size_t Min> struct FieldCodec<dialog::Lines<Min>> {
  static bool load(dialog::Lines<Min>& v, const Json& j, LoadContext& ctx) {
    if (!FieldCodec<std::vector<std::string>>::load(v, j, ctx)) return false;
    if (v.size() < Min) return ctx.fail("a list of at least " + std::to_string(Min) + " lines");
    return true;
  }
};

}  // namespace eng
