#pragma once
// What the three advert components share: reaching the engine's advertising service, and
// letting go of an advert exactly once.
#include "engine/ads/AdService.h"

namespace eng {
class Component;
}

namespace ads {

// The engine's advertising service; without one (a bare engine) the first miss of each
// component says so, and the component shows nothing.
eng::AdService* serviceFor(const eng::Component& asking);

// Destroys `ad` and forgets it, so no later call (a button, the scene's end) meets a freed
// advert or destroys it twice.
void release(eng::AdService& service, eng::AdHandle& ad);

}  // namespace ads
