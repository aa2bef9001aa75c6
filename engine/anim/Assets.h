#pragma once
// Clips and state machines read from the level's "assets" section. Each asset is parsed once
// per load and shared by every component that names it.
//
// A clip:
//   "soldier.strike": {
//     "length": 1.2,           // seconds, above 0; default: the latest key or event time
//     "loop": false,           // default false
//     "tracks": [
//       { "path": "Hips/Spine/ArmR",          // child path from the animated object; "" is the object
//         "rotation": [[0, [0, 0, 0]], [0.5, [-80, 0, 0]], [1.2, [0, 0, 0]]],
//         "position": [[0, [0, 1.4, 0]]],
//         "scale":    [[0, [1, 1, 1]]] }
//     ],
//     "events": [ { "time": 0.45, "call": "AttackEnemyEnable" } ]
//   }
// Keys are [time, value] pairs in increasing time order, within the length. Positions and
// scales are [x, y, z]; rotations are Euler degrees [pitch, yaw, roll] or a quaternion
// [x, y, z, w], slerped the short way between keys (split a turn of 180 degrees or more with
// more keys). A track may carry any of the three channels. An event calls the operation of that
// name on every component of the animated object that has it, once each time play passes its
// time, forwards or backwards; in a looping clip an event at the length is the same moment as
// one at 0.
//
// A state machine:
//   "soldier": {
//     "parameters": { "isFollowing": "bool", "Talk": "int", "Any": "trigger",
//                     "SitSpeed": { "type": "float", "default": 1 } },
//     "states": [ { "name": "idle", "clip": "soldier.idle" },
//                 { "name": "sit", "clip": "soldier.sit", "speed": 1, "speedParameter": "SitSpeed" },
//                 { "name": "empty" } ],                  // no clip: the rest pose
//     "default": "idle",                                   // default: the first state
//     "root": "Hips",                                      // root bone, for root motion
//     "transitions": [
//       { "from": "idle", "to": "chase", "when": ["isFollowing"], "blend": 0.2 },
//       { "from": "chase", "to": "idle", "when": ["!isFollowing"], "blend": 0.2 },
//       { "from": "*", "to": "sit", "when": ["Any"] },
//       { "from": "talk", "to": "struck", "when": [{ "param": "Talk", "op": "==", "value": 3 }] },
//       { "from": "strike", "to": "idle", "exitTime": 1.0, "blend": 0.1 } ] }
// Parameter types: "bool", "int", "float", "trigger" (defaults false, 0, 0, unset). Conditions,
// all of which must hold: "name" (a bool is true or a trigger is set), "!name" (a bool is
// false or a trigger is unset; it does not consume the trigger), or { "param", "op", "value" } with op "true" / "false"
// for bools, "set" for triggers,
// ">", "<", "==", "!=" for ints and floats. "exitTime" is the normalized time of the state being
// left (1 = the end of its first pass) that must have been reached; "blend" is the cross-fade in
// seconds. "from": "*" is any state except the target itself. A state's speed (default 1) is
// multiplied by its speed parameter when it names one; a state that runs backwards starts at
// its clip's end.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Clip.h"
#include "engine/anim/Machine.h"

namespace eng {
class LoadContext;
}

namespace eng::anim {

// The clip or machine asset of that name, parsed on first use. On bad data the failure is
// recorded in `ctx` (at the offending place inside the asset) and null is returned.
std::shared_ptr<const Clip> loadClip(std::string_view name, LoadContext& ctx);
std::shared_ptr<const Machine> loadMachine(std::string_view name, LoadContext& ctx);

// The distinct event names of a set of clips, with where each was first written.
void collectEvents(const Clip& clip, std::vector<std::string>& names, std::vector<Origin>& origins,
                   std::vector<int>* indexOfEvent = nullptr);

}  // namespace eng::anim
