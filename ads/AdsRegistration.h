#pragma once
// Registers the game's advert components with an engine.
namespace eng {
class Engine;
}

namespace ads {

void registerAds(eng::Engine& engine);

}  // namespace ads
