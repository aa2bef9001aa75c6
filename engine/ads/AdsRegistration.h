#pragma once
// Gives every scene of the engine the advert event pump. The provider (an AdService, such as
// LocalAds) is the front end's to set as a service.
namespace eng {

class Engine;

void registerAds(Engine& engine);

}  // namespace eng
