#pragma once
// The state machine component: runs a machine asset (engine/anim/Assets.h) on its object,
// posing the child transforms its clips name and calling the operations its clip events name.
//
//   { "type": "StateMachine", "machine": "soldier", "rootMotion": false }
//
// Each frame it advances by the frame's time: transitions whose conditions hold are taken
// (any-state ones first, then the current state's, in data order; at most a few per frame),
// an exit time is met at the exact moment it is reached whatever the step size, and a
// triggered transition consumes its triggers. During a blend both states play and their
// poses cross-fade; a transition taken during a blend fades from the pose reached so far.
// Events fire after the frame's pose is applied, for the state fading out as well.
//
// Root motion: with `rootMotion` on, the horizontal travel of the root bone's track moves the
// object (in its own frame) and the bone keeps the clip's starting x and z; with it off, the
// root bone plays its track like any other bone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/anim/Events.h"
#include "engine/anim/Machine.h"
#include "engine/anim/Rig.h"

namespace eng::anim {

// A machine asset named in level data.
struct MachineRef {
  std::string name;
  std::shared_ptr<const Machine> machine;
};

class StateMachine : public Component {
 public:
  MachineRef machine;
  bool rootMotion = false;

  StateMachine() = default;
  // Copies the fields; the copy binds to its own bones and components when it first runs.
  StateMachine(const StateMachine& other);

  // Parameters by name. An unknown name, or a parameter of another kind, logs a warning (once
  // per name) and changes nothing; getters then answer false / 0.
  void setBool(std::string_view name, bool value);
  void setInt(std::string_view name, int value);
  void setFloat(std::string_view name, float value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getBool(std::string_view name) const;  // for a trigger: whether it is set
  int getInt(std::string_view name) const;
  float getFloat(std::string_view name) const;

  // The same by index, for code that writes a parameter every step; -1 for an unknown name.
  int parameterIndex(std::string_view name) const;
  void setBool(int index, bool value);
  void setInt(int index, int value);
  void setFloat(int index, float value);
  void setTrigger(int index);
  // A bool's or a trigger's value by index; false, with a warning once, for any other index.
  bool getBool(int index) const;

  // The current state (the one being faded into during a blend) and its normalized time
  // (0 at the start, 1 at the end of the first pass, 2.5 halfway through a looping third pass).
  const std::string& stateName() const;
  float normalizedTime() const;
  bool inTransition() const { return blending_; }

  // Back to the default state and default parameter values, with that state's first pose
  // applied at once. Its events at time 0 fire with the next frame. (Operation "reset".)
  void resetToDefault();

  void onCreate() override;
  void onFrame(float dt) override;

  static void reflect(TypeBuilder<StateMachine>& t);

 private:
  struct Playback {
    int state = -1;
    double time = 0.0;  // unwrapped play time in clip seconds
    bool fresh = true;  // events exactly at `time` are still to fire
  };

  bool prepare();
  void evaluate(float dt);
  void enter(int state, Playback& pb) const;
  float speedOf(const Playback& pb) const;
  bool conditionsHold(const Transition& t) const;
  double exitPoint(const Transition& t) const;
  const Transition* due() const;
  double untilExit(double limit, double& exitAt, bool& snap) const;
  void begin(const Transition& t);
  void advance(Playback& pb, double h, const double* snapTo, float weight, Vec3& travel);
  float blendWeight() const;
  void sample(const Playback& pb, std::vector<BonePose>& out) const;
  void poseNow();
  int lookup(std::string_view name, ParamKind kind, bool anyKind = false) const;
  bool checkIndex(int index, ParamKind kind);
  const ParamValue& valueOf(int index) const;  // current value, or the default before binding
  std::string who() const;

  const Machine* bound_ = nullptr;
  std::vector<ParamValue> values_;
  Playback current_, source_;
  bool blending_ = false;
  bool sourceFrozen_ = false;  // fading from a pose snapshot rather than a playing state
  float blendTime_ = 0.0f, blendLength_ = 0.0f;
  Rig rig_;
  EventTargets events_;
  std::vector<BonePose> pose_, scratch_, frozen_;
  std::vector<int> pending_, firing_;
};

}  // namespace eng::anim

namespace eng {
// "name" of a machine in the level's assets (null for none). The level is refused when a
// clip event names an operation no component of the object has.
template <> struct FieldCodec<anim::MachineRef> {
  static bool load(anim::MachineRef& v, const Json& j, LoadContext& ctx);
};
}  // namespace eng
