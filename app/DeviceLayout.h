#pragma once
// Desktop or phone: what a scene shows and reads for the device the game is played on.
//
// A level lists its touch controls (the on-screen stick, the camera's touch pad, ...) in its
// settings:  "settings": { "touchControls": ["/Hud/Stick", "/Hud/CameraPad"] }
// They are shown on a phone (--phone) and hidden on the desktop. On a phone, components with
// the input switches "isPC" and "isAndroid" read the touch controls (isAndroid on, isPC off);
// on the desktop the level's own values stand.
#include <string>
#include <vector>

namespace eng {
class Scene;
}

namespace app {

// Applies the layout to a scene that has just started (before its components are created);
// returns the problems found (unknown paths), for the log.
std::vector<std::string> applyDeviceLayout(eng::Scene& scene, bool phone);

}  // namespace app
