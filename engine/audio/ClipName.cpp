/*
 * Loads a clip name from level data, leaving the old value in place when it refuses.
 */
#include "engine/audio/ClipName.h"

#include "engine/Engine.h"
#include "engine/audio/ClipLibrary.h"

namespace eng {

bool FieldCodec<ClipName>::load(ClipName& v, const Json& j, LoadContext& ctx) {
  if (!j.is_string()) return ctx.fail("a sound clip name");
  std::string name = j.get<std::string>();
  // An empty name passes, since it means no clip, and with no library so does every string.
  if (const ClipLibrary* clips = ctx.engine().service<ClipLibrary>(); clips && !name.empty() && !clips->find(name)) {
    std::string known;
    for (const std::string& n : clips->names()) known += (known.empty() ? "" : ", ") + n;
    return ctx.fail("a known sound clip (\"" + name + "\" is not one of: " + (known.empty() ? "none" : known) + ")");
  }
  v.name = std::move(name);
  return true;
}

}  // namespace eng
