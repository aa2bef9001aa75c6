/*
 * Calls a named operation on a component, as set up in level data. Loading checks the JSON from
 * the outside in: its keys, then the component type, then that the type has the operation, and
 * last the reference to the object, whose matching component becomes the target. call() later runs
 * the operation by name, after checking that the target still exists.
 */
#include "engine/ui/BoundCall.h"

#include "engine/Engine.h"

namespace eng::ui {

bool BoundCall::call(Log& log) const {
  // A call that was never bound is quietly false; only a target that has gone is worth a warning.
  if (!target) return false;
  // targetLife is asked first, so alive() is given the pointer only when targetLife reports it
  // live.
  if (!targetLife.live() || !alive(target)) {
    log.warn("ui: the target of a bound call to '" + op + "' has been destroyed");
    return false;
  }
  return target->call(op);
}

}  // namespace eng::ui

namespace eng {

namespace {

// Joins the names for an error message, such as "Show, Hide", or gives "none" for a type without
// operations.
std::string listOps(const TypeInfo& type) {
  std::string s;
  for (const auto& o : type.ops) s += (s.empty() ? "" : ", ") + o.name;
  return s.empty() ? "none" : s;
}

}  // namespace

bool FieldCodec<ui::BoundCall>::load(ui::BoundCall& v, const Json& j, LoadContext& ctx) {
  // Starts from an empty value, so no target or operation from before is carried over.
  v = {};
  if (!j.is_object())
    return ctx.fail("a bound call {\"target\": \"/Path\", \"component\": \"Type\", \"op\": \"Name\"}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "target" && it.key() != "component" && it.key() != "op") {
      ctx.push(it.key());
      ctx.fail("one of the keys target, component, op");
      ctx.pop();
      return false;
    }
  auto text = [&](const char* key, std::string& out) {
    ctx.push(key);
    auto it = j.find(key);
    // A missing key, a value that is not a string and an empty string all fail with the same
    // message.
    const bool ok = it != j.end() && it->is_string() && !it->get<std::string>().empty();
    if (ok) out = it->get<std::string>();
    else ctx.fail(std::string("a non-empty ") + (key[0] == 'c' ? "component type name" : "operation name"));
    ctx.pop();
    return ok;
  };
  std::string component;
  if (!text("component", component) || !text("op", v.op)) return false;
  const TypeInfo* type = ctx.engine().types().find(component);
  if (!type) {
    ctx.push("component");
    ctx.fail("a registered component type (\"" + component + "\" is unknown)");
    ctx.pop();
    return false;
  }
  // Checked at load time, so a misspelt operation is reported with the level and not at the first
  // call.
  if (!type->op(v.op)) {
    ctx.push("op");
    ctx.fail("an operation of " + component + " (one of: " + listOps(*type) + "), not \"" + v.op + "\"");
    ctx.pop();
    return false;
  }
  auto target = j.find("target");
  if (target == j.end() || !target->is_string()) {
    ctx.push("target");
    return ctx.fail("a reference to the object that holds the " + component);
  }
  ctx.push("target");
  ui::BoundCall* slot = &v;
  // The callback holds copies of slot, type and component, so it does not lean on the local
  // variables of load().
  const bool ok = loadReference(*target, ctx, slot, [slot, type, component](GameObject& go, std::string& expected) {
    for (const auto& c : go.allComponents())
      if (&c->type() == type && !c->destroyed()) {
        slot->setTarget(c.get());
        return true;
      }
    // Lists what the object does have, so the error shows both the type wanted and the types
    // found.
    std::string has;
    for (const auto& c : go.allComponents()) has += (has.empty() ? "" : ", ") + c->type().name;
    expected =
        "an object with a " + component + " component (" + go.path() + " has " + (has.empty() ? "none" : has) + ")";
    return false;
  });
  ctx.pop();
  return ok;
}

void FieldCodec<ui::BoundCall>::remap(ui::BoundCall& v, const RefMap& m) {
  // A target that is not in the map is left as it is.
  if (auto it = m.find(v.target); it != m.end()) v.setTarget(static_cast<Component*>(it->second));
}

}  // namespace eng
