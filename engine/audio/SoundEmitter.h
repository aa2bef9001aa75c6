#pragma once
// A sound source on a scene object: one clip with its volume, pitch and looping, played on
// request or when the component is created, plus one-shot sounds laid over it. It plays
// through the engine's AudioOutput service; without one it is silent.
//
// Level data: { "type": "SoundEmitter", "clip": "click", "volume": 0.8, "pitch": 1,
//               "loop": false, "playOnCreate": false, "music": false }
// `music` puts it in the music group of the player's mix (AudioMix), otherwise it is an effect.
// Its sounds stop when it is destroyed, and so at a scene change unless its object is the one
// kept alive. Switching it off does not stop a sound that is playing.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Reflection.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipName.h"

namespace eng {

class SoundEmitter : public Component {
 public:
  bool playOnCreate = false;
  // Its group in the player's mix.
  bool music = false;

  const std::string& clip() const { return clip_.name; }
  // Takes effect at the next play.
  void setClip(std::string name) { clip_.name = std::move(name); }
  float volume() const { return volume_; }
  // Kept as given; what is played is clamped to 0..1. Reaches a sound that is playing.
  void setVolume(float volume);
  float pitch() const { return pitch_; }
  // Kept as given; what is played is clamped to kMinPitch..kMaxPitch.
  void setPitch(float pitch);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }

  // Plays the clip from the start, cutting the emitter's own sound if it was playing.
  void play();
  // Stops its own sound and its one-shots.
  void stop();
  // Its own sound or a one-shot is sounding.
  bool isPlaying() const;
  // Plays `clip` once over whatever plays, at volume() * volumeScale and pitch().
  void playOneShot(std::string_view clip, float volumeScale = 1.0f);
  void playOneShot() { playOneShot(clip_.name); }

  void onCreate() override;
  void onDestroy() override;

  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  static void reflect(TypeBuilder<SoundEmitter>& t);

 private:
  // Voices belong to this emitter only: a copy made from a template starts silent.
  struct Voices {
    VoiceId own = 0;
    std::vector<VoiceId> shots;
    Voices() = default;
    Voices(const Voices&) {}
    Voices& operator=(const Voices&) { return *this; }
  };

  AudioOutput* output() const;
  // The output, when `clip` can be played; warns about a clip the library does not hold.
  AudioOutput* outputFor(std::string_view clip) const;
  PlaySettings settings(float volumeScale, bool loop) const;

  ClipName clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  Voices voices_;
};

}  // namespace eng
