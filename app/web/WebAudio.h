#pragma once
// Sound through the page's Web Audio: each clip (the library's WAV files) is decoded once into
// a buffer; a voice is a buffer source (its playback rate the pitch) through a gain (its volume).
// Browsers keep sound off until the player first touches, clicks or presses a key: the page
// resumes the audio context then, and sounds started before play from that moment on.
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioOutput.h"

namespace eng {
class ClipLibrary;
class Log;
}  // namespace eng

namespace app {

class WebAudio final : public eng::AudioOutput {
 public:
  // Makes the page's audio context; false when the page has no Web Audio (the game then plays
  // silently). Before any WebAudio is made.
  static bool start();
  WebAudio(const eng::ClipLibrary& clips, eng::Log& log);
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  eng::VoiceId play(std::string_view clip, const eng::PlaySettings& settings) override;
  void stop(eng::VoiceId voice) override;
  bool isPlaying(eng::VoiceId voice) const override;
  void setVolume(eng::VoiceId voice, float volume) override;
  void setPitch(eng::VoiceId voice, float pitch) override;

  // How often each clip was started, for the page's tests.
  const std::map<std::string, int, std::less<>>& started() const { return started_; }

 private:
  const eng::ClipLibrary& clips_;
  eng::Log& log_;
  eng::VoiceId next_ = 1;
  std::map<std::string, int, std::less<>> started_;
};

}  // namespace app
