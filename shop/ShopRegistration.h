#pragma once
// Registers the components of the shop folder with an engine: the shop and the inventory.
namespace eng {
class Engine;
}

namespace shop {

void registerShop(eng::Engine& engine);

}  // namespace shop
