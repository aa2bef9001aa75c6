#pragma once
// Sunlight: parallel rays along its object's forward (+Z) direction, and the ambient light that
// fills what the sun does not reach. The renderer uses the first running one.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Reflection.h"

namespace eng {

struct DirectionalLight : Component {
  Vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  Vec4 ambient{0.38f, 0.42f, 0.50f, 1.0f};
  bool shadows = true;

  static void reflect(TypeBuilder<DirectionalLight>& t) {
    t.field("color", &DirectionalLight::color)
        .field("intensity", &DirectionalLight::intensity)
        .field("ambient", &DirectionalLight::ambient)
        .field("shadows", &DirectionalLight::shadows);
  }
};

}  // namespace eng
