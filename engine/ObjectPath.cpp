/*
 * Walks a path of names down from the scene's roots or a given transform, and builds the step that
 * names an object among its siblings. Both directions count siblings of the same name from 0 in
 * list order, so "Gun[1]" made by pathStep() leads lookupPath() back to the same object. A failed
 * lookup returns early with the reason in error.
 */
#include "engine/ObjectPath.h"

#include <charconv>

#include "engine/GameObject.h"

namespace eng {

namespace {

// "Name[3]" -> ("Name", 3); "Name" -> ("Name", -1); a malformed index is part of the name.
std::pair<std::string_view, int> splitIndex(std::string_view step) {
  // The shortest indexed step, such as "A[0]", has four characters.
  if (step.size() < 4 || step.back() != ']') return {step, -1};
  const std::size_t open = step.rfind('[');
  if (open == std::string_view::npos || open == 0) return {step, -1};
  int index = -1;
  const char* first = step.data() + open + 1;
  const char* last = step.data() + step.size() - 1;
  auto [end, ec] = std::from_chars(first, last, index);
  // The number must fill the brackets completely, so "Gun[2x]" and "Gun[-1]" are taken as plain
  // names.
  if (ec != std::errc() || end != last || index < 0) return {step, -1};
  return {step.substr(0, open), index};
}

std::string where(const Transform* at) { return at ? at->gameObject().path() : "/"; }

}  // namespace

PathLookup lookupPath(const std::vector<Transform*>& roots, const Transform* start, std::string_view path) {
  PathLookup out;
  const Transform* at = start;
  if (!path.empty() && path[0] == '/') {
    at = nullptr;
    path.remove_prefix(1);
  }
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      if (!at) {
        out.error = "\"..\" climbs above the scene's roots";
        return out;
      }
      // The parent of a root is null, which stands for the level above the roots, so "../Other"
      // from one root finds another root.
      at = at->parent();
      continue;
    }
    const auto [name, index] = splitIndex(step);
    const std::vector<Transform*>& among = at ? at->children() : roots;
    const Transform* next = nullptr;
    int matches = 0;
    for (const Transform* t : among)
      if (t->gameObject().name == name) {
        // Counting goes on after a match because the total is needed to detect an ambiguous name
        // and to word the errors.
        if (index < 0 ? matches == 0 : matches == index) next = t;
        ++matches;
      }
    if (matches == 0) {
      out.error = "nothing named \"" + std::string(name) + "\" under " + where(at);
      return out;
    }
    if (index < 0 && matches > 1) {
      out.ambiguous = true;
      out.error = std::to_string(matches) + " objects named \"" + std::string(name) + "\" under " + where(at) +
                  " (pick one with \"" + std::string(name) + "[0]\" .. \"" + std::string(name) + "[" +
                  std::to_string(matches - 1) + "]\")";
      return out;
    }
    if (!next) {
      out.error = "only " + std::to_string(matches) + " objects named \"" + std::string(name) + "\" under " +
                  where(at) + ", no [" + std::to_string(index) + "]";
      return out;
    }
    at = next;
  }
  // Reached by "/" alone, or by a path whose last step climbed above a root.
  if (!at) {
    out.error = "it names no object";
    return out;
  }
  out.found = const_cast<Transform*>(at);
  return out;
}

std::string pathStep(const std::vector<Transform*>& siblings, const Transform& t) {
  const std::string& name = t.gameObject().name;
  int index = 0, same = 0;
  for (const Transform* s : siblings) {
    if (s->gameObject().name != name) continue;
    if (s == &t) index = same;
    ++same;
  }
  return same > 1 ? name + "[" + std::to_string(index) + "]" : name;
}

}  // namespace eng
