#pragma once
// Reading the header and writing plain PCM WAV files: enough to know a clip's length and to
// write the clips our sound generator makes.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct WavInfo {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::uint32_t frames = 0;  // samples per channel
  float seconds() const { return sampleRate > 0 ? float(frames) / float(sampleRate) : 0.0f; }
};

// False with `error` set for a file that is missing or not 8- or 16-bit PCM.
bool readWavInfo(const std::string& file, WavInfo& out, std::string& error);
// Writes mono 16-bit PCM.
bool writeWav(const std::string& file, const std::vector<std::int16_t>& samples, int sampleRate, std::string& error);

}  // namespace eng
