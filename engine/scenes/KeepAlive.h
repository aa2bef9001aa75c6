#pragma once
// The one object that travels across scene loads (the music player). The first object to ask
// is kept; while it lives, any other object asking is refused, so a scene that brings its own
// copy (the main menu loaded again) never ends up with two.
namespace eng {

class Engine;
class GameObject;

// True when `go` is (now, or already) the kept object; false when another object is kept:
// the caller then stands down (for instance removes its own component).
bool keepAliveOnce(Engine& engine, GameObject& go);

}  // namespace eng
