#pragma once
// Where sounds go. The desktop program plays them through the sound card; headless runs
// record them (RecordingAudio). There is no listener: every sound plays at its own volume,
// wherever its source stands.
#include <cstdint>
#include <string_view>

namespace eng {

// One playing sound; 0 is none. Ids are never reused by an output.
using VoiceId = std::uint64_t;

struct PlaySettings {
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed: 2 plays an octave up in half the time; above 0
  bool loop = false;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts the clip of that name (see ClipLibrary); 0 when it cannot be played.
  virtual VoiceId play(std::string_view clip, const PlaySettings& settings) = 0;
  // Stopping a voice that has ended, or 0, does nothing.
  virtual void stop(VoiceId voice) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
  // Change a voice while it plays.
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual void setPitch(VoiceId voice, float pitch) = 0;
};

}  // namespace eng
