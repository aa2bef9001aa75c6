#pragma once
// A solid primitive drawn at its object's world transform. Characters are trees of these on
// their bone objects, so whatever poses the bones (clips, ragdolls) poses the drawing.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace eng {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Plane };

// "box", "sphere", "capsule", "cylinder", "plane"; null for an unknown name.
const char* shapeKindName(ShapeKind kind);
bool parseShapeKind(std::string_view name, ShapeKind& out);

struct Shape : Component {
  ShapeKind kind = ShapeKind::Box;
  // Box: edge lengths. Plane: x and z extents (y unused); it faces its object's +Y.
  Vec3 size{1.0f, 1.0f, 1.0f};
  // Sphere, capsule and cylinder radius.
  float radius = 0.5f;
  // Capsule (caps included) and cylinder height, along the object's Y axis.
  float height = 2.0f;
  // Centre of the shape in its object's local frame, e.g. half-way down a limb from its joint.
  Vec3 offset{0.0f};
  Vec4 color{0.8f, 0.8f, 0.8f, 1.0f};
  bool castShadows = true;

  static void reflect(TypeBuilder<Shape>& t) {
    t.field("kind", &Shape::kind)
        .field("size", &Shape::size)
        .field("radius", &Shape::radius)
        .field("height", &Shape::height)
        .field("offset", &Shape::offset)
        .field("color", &Shape::color)
        .field("castShadows", &Shape::castShadows);
  }
};

// Level files name the kind; an index would be unreadable there.
template <> struct FieldCodec<ShapeKind> { static bool load(ShapeKind& v, const Json& j, LoadContext& ctx); };

}  // namespace eng
