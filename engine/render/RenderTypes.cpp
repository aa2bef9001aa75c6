/*
 * Adds the drawing component types to the engine's type registry, each under the name given here
 * as a string.
 */
#include "engine/render/RenderTypes.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Shape.h"

namespace eng {

void registerRenderTypes(Engine& engine) {
  engine.types().add<Shape>("Shape");
  engine.types().add<Camera>("Camera");
  engine.types().add<DirectionalLight>("DirectionalLight");
}

}  // namespace eng
