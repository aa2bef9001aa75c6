/*
 * Plays the library's clips through the page's functions, with a number for each voice as the link
 * between the two sides. start() opens the audio context, the constructor hands over the clips'
 * files, and play() gives out the ids that the other calls pass back. Id 0 means no voice: play()
 * returns it for a clip it cannot find, and the other calls do nothing with it, so callers need
 * not check.
 */
#include "app/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

#include "app/web/PageCalls.h"
#include "engine/Log.h"
#include "engine/audio/ClipLibrary.h"

namespace app {

bool WebAudio::start() { return web_audio_open() != 0; }

WebAudio::WebAudio(const eng::ClipLibrary& clips, eng::Log& log) : clips_(clips), log_(log) {
  // Every clip is decoded at the start: they are small, and a sound then plays on the tick
  // it is asked for.
  for (const std::string& name : clips_.names())
    if (const eng::ClipInfo* c = clips_.find(name); c && !c->file.empty())
      web_audio_load(name.c_str(), c->file.c_str());
}

WebAudio::~WebAudio() { web_audio_close(); }

eng::VoiceId WebAudio::play(std::string_view clip, const eng::PlaySettings& settings) {
  const eng::ClipInfo* info = clips_.find(clip);
  if (!info || info->file.empty()) {
    log_.warn("sound: no clip named \"" + std::string(clip) + "\"");
    return 0;
  }
  const eng::VoiceId id = next_++;
  ++started_[info->name];
  // Ids cross as doubles, exact for whole numbers up to 2^53. A volume of 1.5 goes over as 1, a
  // pitch of 0 as 0.01.
  web_audio_play(static_cast<double>(id), info->name.c_str(), std::clamp(settings.volume, 0.0f, 1.0f),
                 std::max(settings.pitch, 0.01f), settings.loop ? 1 : 0);
  return id;
}

void WebAudio::stop(eng::VoiceId voice) {
  if (voice) web_audio_stop(static_cast<double>(voice));
}

bool WebAudio::isPlaying(eng::VoiceId voice) const {
  return voice && web_audio_playing(static_cast<double>(voice)) != 0;
}

void WebAudio::setVolume(eng::VoiceId voice, float volume) {
  // The second argument picks the property: 0 the volume, 1 the pitch, as the page expects.
  if (voice) web_audio_set(static_cast<double>(voice), 0, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::setPitch(eng::VoiceId voice, float pitch) {
  if (voice) web_audio_set(static_cast<double>(voice), 1, std::max(pitch, 0.01f));
}

}  // namespace app
