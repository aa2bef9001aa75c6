#pragma once
// Sound through the sound card with SDL2_mixer. Clips are the library's WAV files, loaded on
// first use; a pitch other than 1 plays a resampled copy (made once per clip and pitch).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace eng {
class ClipLibrary;
class Log;
}  // namespace eng

namespace app {

class MixerAudio final : public eng::AudioOutput {
 public:
  MixerAudio(const eng::ClipLibrary& clips, eng::Log& log);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Opens the sound device; false with `error` set when there is none (play silently then).
  bool open(std::string& error);

  eng::VoiceId play(std::string_view clip, const eng::PlaySettings& settings) override;
  void stop(eng::VoiceId voice) override;
  bool isPlaying(eng::VoiceId voice) const override;
  void setVolume(eng::VoiceId voice, float volume) override;
  void setPitch(eng::VoiceId voice, float pitch) override;

 private:
  struct Pitched {
    std::vector<std::uint8_t> pcm;  // in the device's format
    Mix_Chunk* chunk = nullptr;
  };
  struct Clip {
    Mix_Chunk* chunk = nullptr;      // as loaded, pitch 1
    std::map<int, Pitched> pitched;  // by pitch in hundredths
    bool failed = false;
  };
  struct Voice {
    int channel = -1;
    std::string clip;
    float pitch = 1.0f;
    bool loop = false;
    std::uint32_t startMs = 0;
    double startOffset = 0.0;   // seconds into the clip (at pitch 1) where this play began
    Mix_Chunk* tail = nullptr;  // a view into a pitched buffer after a pitch change, owned
  };
  Clip* clip(std::string_view name);
  // The chunk of `c` at `pitch`, and its raw bytes.
  Mix_Chunk* chunkAt(Clip& c, float pitch, const std::uint8_t** bytes, std::uint32_t* length);
  const Voice* live(eng::VoiceId id) const;
  void release(Voice& v);
  void sweep();

  const eng::ClipLibrary& clips_;
  eng::Log& log_;
  bool open_ = false;
  int frequency_ = 0, channels_ = 0;
  std::map<std::string, Clip, std::less<>> loaded_;
  std::unordered_map<eng::VoiceId, Voice> voices_;
  std::vector<eng::VoiceId> channelOwner_;
  eng::VoiceId next_ = 1;
};

}  // namespace app
