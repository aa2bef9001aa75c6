#pragma once
// The player's mix: a master level over two groups of sound sources, the music and the
// effects (every other source). A SoundEmitter plays at its own volume times its group's
// level times the master level. An engine service; without one every level is 1.
//
// Levels are held within 0..1. A change reaches sounds started afterwards; refresh(scene)
// brings the sounds already playing in a scene to the new levels.
namespace eng {

class Scene;

enum class SoundGroup { Effects, Music };

class AudioMix {
 public:
  float master() const { return master_; }
  float music() const { return music_; }
  float effects() const { return effects_; }
  void setMaster(float level);
  void setMusic(float level);
  void setEffects(float level);
  // What a source of `group` is scaled by.
  float gain(SoundGroup group) const;

  // Applies the current levels to every source of `scene` that is sounding.
  static void refresh(Scene& scene);

 private:
  float master_ = 1.0f;
  float music_ = 1.0f;
  float effects_ = 1.0f;
};

}  // namespace eng
