/*
 * Simulates playback against the game clock: a voice is a start time, a length and its settings,
 * and whether it sounds is worked out when asked. Ended voices stay in voices_ until the next
 * play() drops them, so a lookup has to compare the clock with end() as well.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>
#include <limits>

#include "engine/Clock.h"
#include "engine/audio/ClipLibrary.h"

namespace eng {

double RecordingAudio::Voice::end() const {
  if (settings.loop) return std::numeric_limits<double>::infinity();
  // A 2 second clip at pitch 2 started at 10 ends at 11. The floor keeps a pitch of 0 from
  // dividing by zero.
  return start + clipSeconds / std::max(settings.pitch, 1e-3f);
}

VoiceId RecordingAudio::play(std::string_view clip, const PlaySettings& settings) {
  forgetEnded();
  const ClipInfo* info = clips_ ? clips_->find(clip) : nullptr;
  // A refused clip uses up no id and leaves no play record.
  if (clips_ && !info) return 0;
  const VoiceId id = next_++;
  voices_[id] = Voice{settings, clock_.time, info ? info->seconds : 0.0};
  plays_.push_back(PlayRecord{std::string(clip), settings.volume, settings.pitch, settings.loop, clock_.time, id});
  return id;
}

void RecordingAudio::stop(VoiceId voice) { voices_.erase(voice); }

const RecordingAudio::Voice* RecordingAudio::live(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && clock_.time < it->second.end() ? &it->second : nullptr;
}

bool RecordingAudio::isPlaying(VoiceId voice) const { return live(voice) != nullptr; }

void RecordingAudio::setVolume(VoiceId voice, float volume) {
  // The check also keeps operator[] from creating a voice for an unknown id.
  if (live(voice)) voices_[voice].settings.volume = volume;
}

void RecordingAudio::setPitch(VoiceId voice, float pitch) {
  if (!live(voice)) return;
  // The part already played stays played: the rest runs at the new speed.
  Voice& v = voices_[voice];
  const double played = (clock_.time - v.start) * std::max(v.settings.pitch, 1e-3f);
  // clipSeconds becomes what is left at pitch 1: 3 seconds played for 1 at pitch 1 leave 2, which
  // pitch 2 then finishes in 1.
  v.clipSeconds -= played;
  v.start = clock_.time;
  v.settings.pitch = pitch;
}

int RecordingAudio::count(std::string_view clip) const {
  return int(std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.clip == clip; }));
}

const PlaySettings* RecordingAudio::settings(VoiceId voice) const {
  const Voice* v = live(voice);
  return v ? &v->settings : nullptr;
}

int RecordingAudio::playingCount() const {
  return int(
      std::count_if(voices_.begin(), voices_.end(), [&](const auto& kv) { return clock_.time < kv.second.end(); }));
}

void RecordingAudio::forgetEnded() {
  std::erase_if(voices_, [&](const auto& kv) { return clock_.time >= kv.second.end(); });
}

}  // namespace eng
