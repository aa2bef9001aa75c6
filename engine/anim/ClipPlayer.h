#pragma once
// The legacy clip player: plays one of its clips at a time on its object, with no state
// machine, each clip keeping its own time and speed.
//
//   { "type": "ClipPlayer", "clip": "gate.open", "clips": ["gate.shake"], "playOnStart": false }
//
// "clip" is the default clip; "clips" lists more, all by asset name (engine/anim/Assets.h).
// Only the channels the playing clip has keys for are written. A clip that does not loop
// stops at its end (at 0 when playing backwards), keeps its last pose, and its time goes back
// to 0 so that playing it again starts over; the next queued clip then starts at once, in
// the same frame. Clip events call operations on the object's components, as in a machine.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/anim/Clip.h"
#include "engine/anim/Events.h"

namespace eng::anim {

// A clip asset named in level data.
struct ClipRef {
  std::string name;
  std::shared_ptr<const Clip> clip;
};

class ClipPlayer : public Component {
 public:
  ClipRef clip;
  std::vector<ClipRef> clips;
  bool playOnStart = false;

  ClipPlayer() = default;
  ClipPlayer(const ClipPlayer& other);

  // A name that is not one of the player's clips logs a warning and changes nothing.
  void play();  // the default clip (operation "play")
  // Makes `name` the playing clip from its current time; others stop and queued clips are
  // dropped. Playing the clip already playing changes nothing.
  void play(std::string_view name);
  // Plays `name` from its start (its end when its speed is negative) once the playing clip
  // has ended, or now when nothing plays. Queued clips play in order.
  void queue(std::string_view name);
  // Stops playback, drops the queue and puts every clip's time back to 0 (operation "stop").
  void stop();
  void stop(std::string_view name);  // that clip's time back to 0; playback stops if it was playing
  // Every clip's time back to 0; what plays goes on playing (operation "rewind").
  void rewind();
  void rewind(std::string_view name);

  bool isPlaying() const { return current_ >= 0; }
  bool isPlaying(std::string_view name) const;
  const std::string& playing() const;  // name of the playing clip, "" when none

  // Time within the clip (wrapped for a looping clip), its speed (negative: backwards) and
  // length, in seconds. Setting the time makes events at that very time fire on the next frame.
  float time(std::string_view name) const;
  void setTime(std::string_view name, float seconds);
  float speed(std::string_view name) const;
  void setSpeed(std::string_view name, float speed);
  float length(std::string_view name) const;

  void onCreate() override;
  void onFrame(float dt) override;

  static void reflect(TypeBuilder<ClipPlayer>& t);

 private:
  struct Slot {
    std::string name;
    std::shared_ptr<const Clip> clip;
    double time = 0.0;  // unwrapped play time
    float speed = 1.0f;
    bool fresh = true;  // events exactly at `time` are still to fire
    std::size_t firstTarget = 0;
    std::vector<int> eventName;
  };

  bool prepare();
  int find(std::string_view name) const;                 // warns when unknown
  const ClipRef* refNamed(std::string_view name) const;  // among the fields; warns when unknown
  void start(int slot);
  void advance(float dt);
  void apply(const Slot& s) const;
  std::string who() const;

  std::vector<Slot> slots_;
  std::vector<Transform*> targets_;  // per slot, per track
  std::vector<std::string> eventNames_;
  std::vector<Origin> eventOrigins_;
  EventTargets events_;
  int current_ = -1;
  std::vector<int> queue_;
  std::vector<int> pending_, firing_;
  bool bound_ = false;
  const Clip* boundDefault_ = nullptr;
  std::size_t boundCount_ = 0;
};

}  // namespace eng::anim

namespace eng {
// "name" of a clip in the level's assets (null for none). The level is refused when a clip
// event names an operation no component of the object has.
template <> struct FieldCodec<anim::ClipRef> { static bool load(anim::ClipRef& v, const Json& j, LoadContext& ctx); };
}  // namespace eng
