#pragma once
// Registers the drawing components (Shape, Camera, DirectionalLight) with an engine.
namespace eng {
class Engine;
void registerRenderTypes(Engine& engine);
}  // namespace eng
