#pragma once
// A sound clip's name as a field of level data. The loader checks it against the engine's
// ClipLibrary service (when there is one): an unknown name refuses the level.
#include <string>

#include "engine/Reflection.h"

namespace eng {

struct ClipName {
  std::string name;  // empty: no clip
  bool operator==(const ClipName&) const = default;
};

template <> struct FieldCodec<ClipName> { static bool load(ClipName& v, const Json& j, LoadContext& ctx); };

}  // namespace eng
