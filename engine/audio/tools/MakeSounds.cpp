// make-sounds [FOLDER]: writes the game's synthesised sounds as WAV files into FOLDER
// (default levels/sounds), one file per recipe, named after the clip.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/WavFile.h"
#include "engine/audio/tools/SoundRecipes.h"

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "levels/sounds";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  int failed = 0;
  for (const sounds::Recipe& r : sounds::recipes()) {
    const std::vector<float> samples = r.render();
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
      pcm[i] = std::int16_t(std::lround(std::fmax(-1.0f, std::fmin(1.0f, samples[i])) * 32767.0f));
    const std::string file = (folder / (r.name + ".wav")).string();
    std::string error;
    if (!eng::writeWav(file, pcm, sounds::kSampleRate, error)) {
      std::fprintf(stderr, "make-sounds: %s\n", error.c_str());
      ++failed;
      continue;
    }
    std::printf("%-26s %5.2f s  %s\n", file.c_str(), double(samples.size()) / sounds::kSampleRate, r.what.c_str());
  }
  return failed ? 1 : 0;
}
