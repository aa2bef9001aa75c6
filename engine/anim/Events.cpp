/*
 * Connects event names to component operations, at run time and at load. bind() lays the targets
 * of all names in one array with a range per name, so fire() needs just an index and no string
 * look-up. checkEventsOnLoad() instead defers a check per name until the owning object can be
 * found.
 */
#include "engine/anim/Events.h"

#include "engine/Engine.h"

namespace eng::anim {

void EventTargets::bind(GameObject& go, const std::vector<std::string>& names,
                        const std::function<std::string()>& who) {
  targets_.clear();
  ranges_.assign(names.size(), {0, 0});
  for (std::size_t n = 0; n < names.size(); ++n) {
    ranges_[n].first = targets_.size();
    for (const auto& c : go.allComponents())
      if (!c->destroyed())
        if (const OpInfo* op = c->type().op(names[n])) targets_.push_back(Target{c.get(), op});
    ranges_[n].second = targets_.size() - ranges_[n].first;
    if (ranges_[n].second == 0)
      go.scene().log().warn(who() + ": no component of " + go.path() + " has an operation \"" + names[n] +
                            "\"; that event is ignored");
  }
}

void EventTargets::fire(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= ranges_.size()) return;
  const auto [first, count] = ranges_[static_cast<std::size_t>(index)];
  // Liveness is tested before each call because an earlier operation may have destroyed a later
  // target.
  for (std::size_t i = first; i < first + count; ++i)
    if (alive(targets_[i].component)) targets_[i].op->call(*targets_[i].component);
}

void checkEventsOnLoad(LoadContext& ctx, const std::vector<std::string>& names, const std::vector<Origin>& origins,
                       std::function<GameObject*()> owner) {
  // The deferred checks share one finder instead of each holding a copy.
  auto find = std::make_shared<std::function<GameObject*()>>(std::move(owner));
  for (std::size_t n = 0; n < names.size(); ++n) {
    ctx.enter(origins[n].file, origins[n].path);
    ctx.afterLoad([find, name = names[n]](std::string& expected) {
      GameObject* go = (*find)();
      // Without an owner there is no object to check against, so the name passes.
      if (!go) return true;
      std::string known;
      for (const auto& c : go->allComponents()) {
        if (c->type().op(name)) return true;
        // Gathers names across components for the message, as in "open, shut"; a match returns
        // before it is used.
        for (const auto& op : c->type().ops) known += (known.empty() ? "" : ", ") + op.name;
      }
      expected = "an operation of a component on " + go->path() + " (\"" + name +
                 "\" is none of: " + (known.empty() ? std::string("no operations") : known) + ")";
      return false;
    });
    ctx.leave();
  }
}

}  // namespace eng::anim
