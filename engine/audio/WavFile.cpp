/*
 * Works out a clip's format and length by walking the chunks of a WAV file without reading its
 * samples, and writes mono 16-bit files with a fixed 44-byte header. Numbers are taken apart and
 * put together byte by byte, low byte first, so the machine's own byte order does not matter. On
 * failure the caller gets a message that starts with the file name, and a WavInfo that may be
 * partly filled.
 */
#include "engine/audio/WavFile.h"

#include <array>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

void put32(std::string& s, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
}
void put16(std::string& s, std::uint16_t v) {
  s += char(v & 0xff);
  s += char(v >> 8);
}

}  // namespace

bool readWavInfo(const std::string& file, WavInfo& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot be opened";
    return false;
  }
  std::array<unsigned char, 12> riff{};
  if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    error = file + ": not a RIFF WAVE file";
    return false;
  }
  bool haveFormat = false;
  int format = 0, blockAlign = 0;
  std::array<unsigned char, 8> head{};
  while (in.read(reinterpret_cast<char*>(head.data()), head.size())) {
    const std::uint32_t size = le32(head.data() + 4);
    if (std::memcmp(head.data(), "fmt ", 4) == 0) {
      std::array<unsigned char, 16> fmt{};
      // A short format chunk leaves the loop and ends in the error at the bottom.
      if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) break;
      format = le16(fmt.data());
      out.channels = le16(fmt.data() + 2);
      out.sampleRate = int(le32(fmt.data() + 4));
      blockAlign = le16(fmt.data() + 12);
      out.bitsPerSample = le16(fmt.data() + 14);
      haveFormat = true;
      // Skips what the format chunk holds beyond 16 bytes, plus the pad byte that follows a chunk
      // of odd size: a size of 18 skips 2.
      in.seekg(std::streamoff(size - fmt.size() + (size & 1)), std::ios::cur);
    } else if (std::memcmp(head.data(), "data", 4) == 0) {
      // Without the format the data size cannot be turned into frames, so the format chunk has to
      // come first.
      if (!haveFormat) break;
      // These checks also guarantee a blockAlign of at least 1 for the division below; 16-bit
      // stereo must give 4.
      if (format != 1 || (out.bitsPerSample != 8 && out.bitsPerSample != 16) || out.channels < 1 || out.channels > 2 ||
          out.sampleRate <= 0 || blockAlign != out.channels * out.bitsPerSample / 8) {
        error = file + ": not 8- or 16-bit PCM in one or two channels";
        return false;
      }
      // 176400 bytes at 4 bytes a frame are 44100 frames.
      out.frames = size / std::uint32_t(blockAlign);
      return true;
    } else {
      // Other chunks may stand before or between the two that matter, and are stepped over.
      in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
    }
  }
  error = file + ": no format and data chunks";
  return false;
}

bool writeWav(const std::string& file, const std::vector<std::int16_t>& samples, int sampleRate, std::string& error) {
  const auto dataBytes = std::uint32_t(samples.size() * 2);
  std::string s;
  s.reserve(44 + dataBytes);
  s += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 1000 samples make 2000 data bytes and a size
  // of 2036.
  put32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);  // PCM
  put16(s, 1);  // mono
  put32(s, std::uint32_t(sampleRate));
  // Bytes per second, at two bytes a sample; then come the bytes per frame and the bits per
  // sample.
  put32(s, std::uint32_t(sampleRate) * 2);
  put16(s, 2);
  put16(s, 16);
  s += "data";
  put32(s, dataBytes);
  for (std::int16_t v : samples) put16(s, std::uint16_t(v));
  std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
  if (!outFile || !outFile.write(s.data(), std::streamsize(s.size()))) {
    error = file + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace eng
