/*
 * Plays a component's sounds through whichever AudioOutput the engine has at the time, looked up
 * on each call. Both ways of playing pass through outputFor(), which refuses a clip with a
 * warning, and settings(), which applies the mix. The emitter keeps only voice ids: one for its
 * own sound, replaced at each play, and a list for the one-shots laid over it.
 */
#include "engine/audio/SoundEmitter.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/audio/ClipLibrary.h"

namespace eng {

AudioOutput* SoundEmitter::output() const { return engine().service<AudioOutput>(); }

AudioOutput* SoundEmitter::outputFor(std::string_view clip) const {
  AudioOutput* out = output();
  // Without an output the emitter is silent by design, so this comes before the warnings.
  if (!out) return nullptr;
  if (clip.empty()) {
    engine().log().warn("no sound clip set on " + gameObject().path() + ": nothing plays");
    return nullptr;
  }
  if (const ClipLibrary* clips = engine().service<ClipLibrary>(); clips && !clips->find(clip)) {
    engine().log().warn("unknown sound clip \"" + std::string(clip) + "\" on " + gameObject().path() +
                        ": nothing plays");
    return nullptr;
  }
  return out;
}

PlaySettings SoundEmitter::settings(float volumeScale, bool loop) const {
  const AudioMix* mix = engine().service<AudioMix>();
  const float gain = mix ? mix->gain(music ? SoundGroup::Music : SoundGroup::Effects) : 1.0f;
  // The product is clamped, not its factors: volume 2 at gain 0.25 plays at 0.5.
  return PlaySettings{std::clamp(volume_ * volumeScale * gain, 0.0f, 1.0f), std::clamp(pitch_, kMinPitch, kMaxPitch),
                      loop};
}

void SoundEmitter::setVolume(float volume) {
  volume_ = volume;
  // Goes through settings() so that the voice gets the group's gain and the clamp, not the raw
  // value.
  if (AudioOutput* out = output(); out && voices_.own) out->setVolume(voices_.own, settings(1.0f, loop_).volume);
}

void SoundEmitter::setPitch(float pitch) {
  pitch_ = pitch;
  if (AudioOutput* out = output(); out && voices_.own) out->setPitch(voices_.own, settings(1.0f, loop_).pitch);
}

void SoundEmitter::play() {
  AudioOutput* out = outputFor(clip_.name);
  if (!out) return;
  // The old voice must be stopped before its id is overwritten, or nothing could stop it later.
  out->stop(voices_.own);
  voices_.own = out->play(clip_.name, settings(1.0f, loop_));
}

void SoundEmitter::playOneShot(std::string_view clip, float volumeScale) {
  AudioOutput* out = outputFor(clip);
  if (!out) return;
  // Ended ids are dropped here, so the list does not grow with every shot fired.
  std::erase_if(voices_.shots, [out](VoiceId v) { return !out->isPlaying(v); });
  if (const VoiceId v = out->play(clip, settings(volumeScale, false))) voices_.shots.push_back(v);
}

void SoundEmitter::stop() {
  if (AudioOutput* out = output()) {
    out->stop(voices_.own);
    for (VoiceId v : voices_.shots) out->stop(v);
  }
  // The ids are forgotten even when there is no output to stop them on.
  voices_.own = 0;
  voices_.shots.clear();
}

bool SoundEmitter::isPlaying() const {
  const AudioOutput* out = output();
  if (!out) return false;
  return out->isPlaying(voices_.own) ||
         std::any_of(voices_.shots.begin(), voices_.shots.end(), [out](VoiceId v) { return out->isPlaying(v); });
}

void SoundEmitter::onCreate() {
  if (playOnCreate) play();
}

void SoundEmitter::onDestroy() { stop(); }

void SoundEmitter::reflect(TypeBuilder<SoundEmitter>& t) {
  // The cast picks the overload without arguments, which plays the emitter's own clip.
  t.field("clip", &SoundEmitter::clip_)
      .field("volume", &SoundEmitter::volume_)
      .field("pitch", &SoundEmitter::pitch_)
      .field("loop", &SoundEmitter::loop_)
      .field("playOnCreate", &SoundEmitter::playOnCreate)
      .field("music", &SoundEmitter::music)
      .op("Play", &SoundEmitter::play)
      .op("Stop", &SoundEmitter::stop)
      .op("PlayOneShot", static_cast<void (SoundEmitter::*)()>(&SoundEmitter::playOneShot));
}

}  // namespace eng
