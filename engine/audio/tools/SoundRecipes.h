#pragma once
// The game's own sounds, synthesised: each recipe renders one clip as mono samples in -1..1.
// make-sounds writes them as WAV files under levels/sounds/; the same recipe always renders the
// same samples.
#include <string>
#include <vector>

namespace sounds {

constexpr int kSampleRate = 22050;

struct Recipe {
  std::string name;  // the clip name level data uses
  std::string what;
  std::vector<float> (*render)();
};

const std::vector<Recipe>& recipes();

}  // namespace sounds
