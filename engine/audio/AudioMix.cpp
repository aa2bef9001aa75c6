/*
 * Turns the player's levels into one gain per sound group.
 */
#include "engine/audio/AudioMix.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/audio/SoundEmitter.h"

namespace eng {

namespace {
float held(float level) { return std::clamp(level, 0.0f, 1.0f); }
}  // namespace

void AudioMix::setMaster(float level) { master_ = held(level); }
void AudioMix::setMusic(float level) { music_ = held(level); }
void AudioMix::setEffects(float level) { effects_ = held(level); }

float AudioMix::gain(SoundGroup group) const { return master_ * (group == SoundGroup::Music ? music_ : effects_); }

void AudioMix::refresh(Scene& scene) {
  // Giving an emitter the volume it already has stores nothing new but makes it work out its gain
  // again and send it on. Inactive emitters count, as switching one off does not stop its sound.
  for (SoundEmitter* e : scene.findComponents<SoundEmitter>(/*includeInactive=*/true)) e->setVolume(e->volume());
}

}  // namespace eng
