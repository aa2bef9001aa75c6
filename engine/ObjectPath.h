#pragma once
// Object paths: names from the scene's roots ("/Canvas/Shop/Buy") or from a transform
// ("Hips/Spine"), "." and ".." as in file paths. A path names exactly one object: a name that
// several siblings share is ambiguous unless it picks one of them by its zero-based place
// among those siblings, "Satir[2]" being the third child named "Satir".
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Transform;

struct PathLookup {
  Transform* found = nullptr;
  std::string error;  // why nothing was found: the missing or shared name and where
  bool ambiguous = false;
  explicit operator bool() const { return found != nullptr; }
};

// `start` null: the path walks from `roots` (a leading '/' is optional there).
PathLookup lookupPath(const std::vector<Transform*>& roots, const Transform* start, std::string_view path);

// The path step that names `t` among `siblings`: its name, with "[i]" when a sibling shares it.
std::string pathStep(const std::vector<Transform*>& siblings, const Transform& t);

}  // namespace eng
