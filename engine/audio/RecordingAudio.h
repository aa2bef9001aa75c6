#pragma once
// The audio output of headless runs: plays nothing, keeps a record of every sound started
// (clip, volume, pitch, game time) for tests to read, and knows from the clips' lengths which
// voices would still be sounding.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace eng {

struct Clock;
class ClipLibrary;

struct PlayRecord {
  std::string clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  double time = 0.0;  // game time it started
  VoiceId voice = 0;
};

class RecordingAudio final : public AudioOutput {
 public:
  // Without a library every clip plays, for no time unless it loops.
  explicit RecordingAudio(const Clock& clock, const ClipLibrary* clips = nullptr) : clock_(clock), clips_(clips) {}

  VoiceId play(std::string_view clip, const PlaySettings& settings) override;
  void stop(VoiceId voice) override;
  bool isPlaying(VoiceId voice) const override;
  void setVolume(VoiceId voice, float volume) override;
  void setPitch(VoiceId voice, float pitch) override;

  // Every sound started, in order.
  const std::vector<PlayRecord>& plays() const { return plays_; }
  // How many of them started the clip.
  int count(std::string_view clip) const;
  // The voice's settings now (volume and pitch changes included); null once it has ended.
  const PlaySettings* settings(VoiceId voice) const;
  int playingCount() const;
  void clear() { plays_.clear(); }

 private:
  struct Voice {
    PlaySettings settings;
    double start = 0.0;
    double clipSeconds = 0.0;
    double end() const;
  };
  const Voice* live(VoiceId voice) const;
  void forgetEnded();

  const Clock& clock_;
  const ClipLibrary* clips_;
  std::vector<PlayRecord> plays_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace eng
