#include "flow/Blackboard.h"

#include <set>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace blackboard {
namespace {

// Filled by the registrations as the program starts, before anything reads it.
std::vector<detail::Slot>& slots() {
  static std::vector<detail::Slot> all;
  return all;
}

void resetWhere(Rule rule) {
  for (const detail::Slot& s : slots())
    if (s.entry.rules & rule) s.reset(s.value);
}

// Ends with its scene: applies the end-of-scene rule while the scene's objects are still there.
class SceneEndRule : public eng::SceneModule {
 public:
  explicit SceneEndRule(eng::Scene& scene) : scene_(scene) {}
  void sceneEnding() override { blackboard::sceneEnding(scene_); }

 private:
  eng::Scene& scene_;
};

}  // namespace

namespace detail {

void enrol(const Slot& slot) { slots().push_back(slot); }

void ownerGone(const void* owner) {
  for (const Slot& s : slots())
    if ((s.entry.rules & OwnerGone) && s.entry.owner == owner) s.reset(s.value);
}

bool holds(const eng::Scene& scene, const void* address) { return scene.owns(address); }

}  // namespace detail

std::vector<Entry> entries() {
  std::vector<Entry> out;
  for (const detail::Slot& s : slots()) out.push_back(s.entry);
  return out;
}

std::vector<std::string> problems() {
  std::vector<std::string> out;
  std::set<std::string_view> names;
  std::set<const void*> values;
  for (const detail::Slot& s : slots()) {
    const std::string name(s.entry.name);
    if (!names.insert(s.entry.name).second) out.push_back(name + " is registered twice");
    if (!values.insert(s.value).second) out.push_back(name + ": its static has another registration too");
    // A handle left pointing into a scene that has gone points at freed memory.
    if (s.into && !(s.entry.rules & (SceneEnd | OwnerGone)))
      out.push_back(name + " is a handle with neither SceneEnd nor OwnerGone: it would outlive what it points at");
  }
  return out;
}

void levelStarted() { resetWhere(LevelStart); }

void leaving() { resetWhere(Leave); }

void sceneEnding(const eng::Scene& scene) {
  for (const detail::Slot& s : slots())
    if ((s.entry.rules & SceneEnd) && (!s.into || s.into(s.value, scene))) s.reset(s.value);
}

void resetAll() {
  for (const detail::Slot& s : slots()) s.reset(s.value);
}

void install(eng::Engine& engine) {
  for (const std::string& p : problems()) engine.log().error("blackboard: " + p);
  engine.addSceneModule([](eng::Scene& scene) { scene.module<SceneEndRule>(); });
}

}  // namespace blackboard
