#pragma once
// A state machine as data: parameters, states playing clips, and transitions on parameter
// conditions and exit times. Names are resolved to indices when the machine is loaded; one
// loaded machine is shared by every object that runs it. The JSON form is documented in
// engine/anim/Assets.h.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Clip.h"

namespace eng::anim {

enum class ParamKind : std::uint8_t { Bool, Int, Float, Trigger };
std::string_view toString(ParamKind kind);

// A parameter's value; the member its kind names is the one in use (a trigger uses `b`).
struct ParamValue {
  bool b = false;
  int i = 0;
  float f = 0.0f;
};

struct Parameter {
  std::string name;
  ParamKind kind = ParamKind::Bool;
  ParamValue initial;
};

enum class CondOp : std::uint8_t { IsTrue, IsFalse, TriggerSet, Greater, Less, Equals, NotEquals };

struct Condition {
  int param = 0;
  CondOp op = CondOp::IsTrue;
  ParamValue operand;  // i for integer parameters, f for float parameters
  bool holds(const Parameter& p, const ParamValue& v) const;
};

struct Transition {
  int from = -1;  // -1: from any state (never into the state it would leave)
  int to = 0;
  std::vector<Condition> conditions;
  float exitTime = -1.0f;  // normalized time of the state left; below 0: none
  float blend = 0.0f;      // cross-fade seconds
};

struct State {
  std::string name;
  std::shared_ptr<const Clip> clip;  // null: the rest pose, with a nominal length of 1 s
  float speed = 1.0f;
  int speedParam = -1;         // float parameter multiplying `speed`, -1 for none
  std::vector<int> trackBone;  // per clip track: index into Machine::bones
  std::vector<int> eventName;  // per clip event: index into Machine::eventNames
  int rootTrack = -1;          // the clip's track on Machine::root, -1 when absent
  // Bones (indices into Machine::bones) with a channel the machine owns but this state's clip
  // has no keys for: they take the rest pose there.
  std::vector<int> restBones;
  float length() const { return clip ? clip->length : 1.0f; }
};

struct Machine {
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  // Per state: the transitions that may leave it, in the order they are tried (from any
  // state first, then its own, each in data order).
  std::vector<std::vector<int>> outgoing;
  int defaultState = 0;

  // Every child path some clip animates, with the channels animated there: the machine
  // owns those channels and puts the rest pose wherever the playing clip has no key.
  std::vector<std::string> bones;
  std::vector<std::uint8_t> boneChannels;
  std::string root;   // path of the root bone, for root motion ("" for none)
  int rootBone = -1;  // index into bones

  // Distinct operation names called by the clips' events, with where each was first written.
  std::vector<std::string> eventNames;
  std::vector<Origin> eventOrigins;

  int parameter(std::string_view name) const;  // -1 when unknown
  int state(std::string_view name) const;      // -1 when unknown
};

}  // namespace eng::anim
