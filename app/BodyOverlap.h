#pragma once
// How far the player's body and a living soldier's overlap: the sum of their radii less the
// distance between them on the ground, for the soldier who stands deepest in; 0 or less when
// nobody touches the player. Runners and tests watch it over a game: in a close fight the two
// bodies should meet, not pass into each other.
#include <string>

namespace eng {
class Scene;
}

namespace app {

struct Overlap {
  float depth = -1e9f;  // world units; 0 or less: apart
  std::string soldier;  // the one standing deepest in, when anyone is near
};

Overlap bodyOverlap(eng::Scene& scene);

}  // namespace app
