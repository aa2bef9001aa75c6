/*
 * Shows or hides the touch controls listed in a scene's settings, then, on a phone, writes the two
 * input switches through reflection into the live objects and the prototypes. A bad entry adds a
 * message to the returned list and the loop goes on, so the switches are still set when a path
 * fails. The caller has to log the messages.
 */
#include "app/DeviceLayout.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/Reflection.h"
#include "engine/Scene.h"

namespace app {

namespace {

void setIn(eng::Transform& t, const char* name, const eng::Json& value, eng::LoadContext& ctx) {
  for (const auto& c : t.gameObject().allComponents()) {
    const eng::TypeInfo& type = c->type();
    // The match is by name alone, so a component type that gains a field with a switch's name is
    // set too.
    if (const eng::FieldInfo* f = type.field(name)) f->load(type.self(c.get()), value, ctx);
  }
  for (eng::Transform* child : t.children()) setIn(*child, name, value, ctx);
}

// Sets a field by name on every component that has it, templates included (their copies
// are made later, during play).
void setSwitch(eng::Scene& scene, const char* name, bool value) {
  eng::LoadContext ctx(scene.engine(), scene, scene.file());
  const eng::Json json = value;
  for (eng::Transform* root : scene.rootTransforms()) setIn(*root, name, json, ctx);
  setIn(scene.prototypes(), name, json, ctx);
}

}  // namespace

std::vector<std::string> applyDeviceLayout(eng::Scene& scene, bool phone) {
  std::vector<std::string> problems;
  const eng::Json& settings = scene.settings();
  if (auto it = settings.find("touchControls"); it != settings.end()) {
    if (!it->is_array()) {
      problems.push_back(scene.file() + ": settings/touchControls should be a list of object paths");
    } else {
      for (const eng::Json& path : *it) {
        // Only strings are looked up, since get<std::string>() throws on other JSON types.
        const eng::PathLookup found = path.is_string() ? scene.lookup(path.get<std::string>()) : eng::PathLookup{};
        if (!found) {
          problems.push_back(scene.file() + ": settings/touchControls: no object " + path.dump() +
                             (found.error.empty() ? "" : " (" + found.error + ")"));
          continue;
        }
        found.found->gameObject().setActive(phone);
      }
    }
  }
  if (phone) {
    setSwitch(scene, "isAndroid", true);
    setSwitch(scene, "isPC", false);
  }
  return problems;
}

}  // namespace app
