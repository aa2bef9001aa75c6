/*
 * Translates shape kinds to and from their level-file names through one table that serves both
 * directions. The field codec parses with it and fails with the list of accepted names.
 */
#include "engine/render/Shape.h"

#include <array>
#include <string>

namespace eng {

namespace {
// A kind without a row here gets a null name and cannot be loaded; kExpected below repeats the
// names by hand.
constexpr std::array<std::pair<ShapeKind, const char*>, 5> kNames{{
    {ShapeKind::Box, "box"},
    {ShapeKind::Sphere, "sphere"},
    {ShapeKind::Capsule, "capsule"},
    {ShapeKind::Cylinder, "cylinder"},
    {ShapeKind::Plane, "plane"},
}};
}  // namespace

const char* shapeKindName(ShapeKind kind) {
  for (const auto& [k, n] : kNames)
    if (k == kind) return n;
  return nullptr;
}

bool parseShapeKind(std::string_view name, ShapeKind& out) {
  for (const auto& [k, n] : kNames)
    if (name == n) {
      out = k;
      return true;
    }
  return false;
}

bool FieldCodec<ShapeKind>::load(ShapeKind& v, const Json& j, LoadContext& ctx) {
  constexpr const char* kExpected = "a shape kind: \"box\", \"sphere\", \"capsule\", \"cylinder\" or \"plane\"";
  if (!j.is_string()) return ctx.fail(kExpected);
  if (!parseShapeKind(j.get<std::string>(), v)) return ctx.fail(kExpected);
  return true;
}

}  // namespace eng
