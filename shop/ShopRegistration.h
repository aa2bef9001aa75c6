#pragma once
// Registers the shop's components, and the weapon components that work with it, with an engine.
namespace eng {
class Engine;
}

namespace shop {

void registerShop(eng::Engine& engine);

}  // namespace shop
