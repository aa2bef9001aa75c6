#include "engine/audio/tools/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sounds {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRate = float(kSampleRate);

std::size_t frames(float seconds) { return std::size_t(std::lround(seconds * kRate)); }
float timeAt(std::size_t i) { return float(i) / kRate; }

// Deterministic white noise in -1..1 (xorshift), the same on every machine.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
  float next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ & 0xffffffu) / float(0x800000u) - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// Two-pole state-variable filter: low, band and high pass at once.
class Filter {
 public:
  void run(float in, float cutoffHz, float q) {
    const float f = 2.0f * std::sin(std::numbers::pi_v<float> * std::min(cutoffHz, kRate / 6.0f) / kRate);
    low_ += f * band_;
    high_ = in - low_ - band_ / q;
    band_ += f * high_;
  }
  float low() const { return low_; }
  float band() const { return band_; }
  float high() const { return high_; }

 private:
  float low_ = 0, band_ = 0, high_ = 0;
};

void normalise(std::vector<float>& s, float peak) {
  float m = 0.0f;
  for (float v : s) m = std::max(m, std::abs(v));
  if (m > 0.0f)
    for (float& v : s) v *= peak / m;
}

// Short fades at both ends so no clip starts or stops with a click.
void fadeEnds(std::vector<float>& s, float seconds = 0.004f) {
  const std::size_t n = std::min(frames(seconds), s.size() / 2);
  for (std::size_t i = 0; i < n; ++i) {
    const float g = float(i) / float(n);
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

std::vector<float> click() {
  std::vector<float> s(frames(0.06f));
  Noise noise(7);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = timeAt(i);
    s[i] = std::sin(kTwoPi * 1900.0f * t) * std::exp(-t / 0.008f) + 0.5f * noise.next() * std::exp(-t / 0.0015f);
  }
  fadeEnds(s, 0.002f);
  normalise(s, 0.7f);
  return s;
}

// A blade through the air: band-passed noise whose pitch rises and falls with the stroke.
std::vector<float> swing() {
  const float length = 0.4f;
  std::vector<float> s(frames(length));
  Noise noise(11);
  Filter f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float x = timeAt(i) / length;
    const float shape = std::sin(std::numbers::pi_v<float> * std::pow(x, 0.7f));
    f.run(noise.next(), 350.0f + 2600.0f * shape * shape, 3.0f);
    s[i] = f.band() * shape * shape;
  }
  fadeEnds(s);
  normalise(s, 0.75f);
  return s;
}

// A blow that lands: a low thump and a wet, gurgling burst.
std::vector<float> blood() {
  std::vector<float> s(frames(0.45f));
  Noise noise(23);
  Filter f;
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = timeAt(i);
    phase += kTwoPi * (65.0f + 90.0f * std::exp(-t / 0.03f)) / kRate;
    f.run(noise.next(), 700.0f + 500.0f * std::sin(kTwoPi * 19.0f * t), 2.0f);
    const float wet = f.low() * std::exp(-t / 0.12f) * (1.0f + 0.6f * std::sin(kTwoPi * 23.0f * t));
    s[i] = std::sin(phase) * std::exp(-t / 0.08f) + 1.4f * wet;
  }
  fadeEnds(s);
  normalise(s, 0.8f);
  return s;
}

// A spear striking home: a crack, a deep thud and the ring of the wooden shaft.
std::vector<float> spear() {
  std::vector<float> s(frames(0.6f));
  Noise noise(31);
  Filter crack;
  float thud = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = timeAt(i);
    crack.run(noise.next(), 3000.0f, 1.0f);
    thud += kTwoPi * (50.0f + 40.0f * std::exp(-t / 0.02f)) / kRate;
    float shaft = 0.0f;
    for (float hz : {310.0f, 523.0f, 871.0f}) shaft += std::sin(kTwoPi * hz * t) * std::exp(-t * hz / 40.0f);
    s[i] = 1.2f * crack.high() * std::exp(-t / 0.012f) + std::sin(thud) * std::exp(-t / 0.15f) +
           0.35f * shaft * std::exp(-t / 0.2f);
  }
  fadeEnds(s);
  normalise(s, 0.8f);
  return s;
}

// A voice through two formants: the pulse of the throat at `pitch(t)`, shaped by `level(t)`.
template <class Pitch, class Level>
std::vector<float> voice(float length, float formant1, float formant2, Pitch pitch, Level level, std::uint32_t seed) {
  std::vector<float> s(frames(length));
  Noise noise(seed);
  Filter a, b;
  float phase = 0.0f;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = timeAt(i);
    phase += pitch(t) / kRate;
    phase -= std::floor(phase);
    const float throat = 2.0f * phase - 1.0f + 0.15f * noise.next();
    a.run(throat, formant1, 6.0f);
    b.run(throat, formant2, 8.0f);
    s[i] = (a.band() + 0.6f * b.band()) * level(t);
  }
  fadeEnds(s);
  normalise(s, 0.75f);
  return s;
}

std::vector<float> hurt() {
  return voice(
      0.45f, 720.0f, 1150.0f, [](float t) { return 165.0f - 70.0f * t; },
      [](float t) { return std::min(1.0f, t / 0.02f) * std::exp(-t / 0.16f); }, 41);
}

std::vector<float> death() {
  return voice(
      1.4f, 620.0f, 980.0f, [](float t) { return 190.0f * std::exp(-t / 1.1f) + 20.0f; },
      [](float t) {
        const float tremble = 1.0f - 0.35f * std::max(0.0f, t - 0.6f) * (0.5f + 0.5f * std::sin(kTwoPi * 7.0f * t));
        return std::min(1.0f, t / 0.05f) * std::exp(-t / 0.6f) * tremble;
      },
      43);
}

// Steel leaving its sheath: a bright scrape, then the blade rings.
std::vector<float> draw() {
  std::vector<float> s(frames(0.6f));
  Noise noise(53);
  Filter scrape;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = timeAt(i);
    scrape.run(noise.next(), 3500.0f + 6000.0f * t, 4.0f);
    const float scrapeLevel = std::min(1.0f, t / 0.03f) * (t < 0.18f ? 1.0f : std::exp(-(t - 0.18f) / 0.02f));
    float ring = 0.0f;
    for (float hz : {1250.0f, 2710.0f, 3920.0f, 5130.0f})
      ring += std::sin(kTwoPi * hz * t) * std::exp(-t * hz / 2500.0f);
    const float ringLevel = t < 0.15f ? 0.0f : std::exp(-(t - 0.15f) / 0.2f) * std::min(1.0f, (t - 0.15f) / 0.005f);
    s[i] = 0.6f * scrape.band() * scrapeLevel + 0.25f * ring * ringLevel;
  }
  fadeEnds(s);
  normalise(s, 0.7f);
  return s;
}

// A plucked string: a burst of noise circulating in a delay line as long as one period.
void pluck(std::vector<float>& out, std::size_t start, float hz, float level, float seconds, Noise& noise) {
  std::vector<float> line(std::size_t(std::lround(kRate / hz)));
  for (float& v : line) v = noise.next();
  std::size_t at = 0;
  const std::size_t n = frames(seconds);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t nextAt = (at + 1) % line.size();
    const float v = line[at];
    line[at] = 0.497f * (v + line[nextAt]);
    at = nextAt;
    out[(start + i) % out.size()] += level * v;  // a tail past the end wraps round: the loop is seamless
  }
}

// Ten seconds that loop: a drone on D and A, a plucked pentatonic tune and a frame drum,
// 16 beats at 96 to the minute.
std::vector<float> music() {
  const float beat = 60.0f / 96.0f;
  std::vector<float> s(frames(16 * beat));
  Noise noise(61);
  // Drone frequencies make whole cycles in the loop, so it joins without a seam.
  const float loopSeconds = float(s.size()) / kRate;
  auto whole = [&](float hz) { return std::round(hz * loopSeconds) / loopSeconds; };
  const float d2 = whole(73.42f), a2 = whole(110.0f);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const float t = timeAt(i);
    const float breath = 0.75f + 0.25f * std::sin(kTwoPi * 2.0f * t / loopSeconds);
    s[i] = 0.16f * breath *
           (std::sin(kTwoPi * d2 * t) + 0.5f * std::sin(kTwoPi * 2.0f * d2 * t) + 0.6f * std::sin(kTwoPi * a2 * t));
  }
  struct Note {
    float beat;
    float hz;
    float length;
  };
  const float D4 = 293.66f, F4 = 349.23f, G4 = 392.0f, A4 = 440.0f, C5 = 523.25f, D5 = 587.33f;
  const Note tune[] = {{0, D4, 1.2f},  {1, F4, 0.8f},  {1.5f, G4, 0.8f},  {2, A4, 1.5f},
                       {4, C5, 0.9f},  {5, A4, 0.8f},  {5.5f, G4, 0.8f},  {6, A4, 1.6f},
                       {8, D5, 1.0f},  {9, C5, 0.8f},  {9.5f, A4, 0.8f},  {10, G4, 1.4f},
                       {12, F4, 0.9f}, {13, G4, 0.8f}, {13.5f, F4, 0.7f}, {14, D4, 2.0f}};
  for (const Note& n : tune) pluck(s, frames(n.beat * beat), n.hz, 0.35f, n.length, noise);
  for (int b = 0; b < 16; ++b) {
    const float level = b % 4 == 0 ? 0.9f : (b % 2 == 0 ? 0.45f : 0.25f);
    const std::size_t start = frames(float(b) * beat);
    float phase = 0.0f;
    for (std::size_t i = 0; i < frames(0.3f); ++i) {
      const float t = timeAt(i);
      phase += kTwoPi * (60.0f + 50.0f * std::exp(-t / 0.02f)) / kRate;
      s[(start + i) % s.size()] += level * std::sin(phase) * std::exp(-t / 0.09f);
    }
  }
  normalise(s, 0.7f);
  return s;
}

}  // namespace

const std::vector<Recipe>& recipes() {
  static const std::vector<Recipe> all = {
      {"click", "a button click", click},
      {"swing", "a sword swing", swing},
      {"blood", "a blow landing, with blood", blood},
      {"spear", "a spear striking home", spear},
      {"hurt", "the warrior hurt", hurt},
      {"death", "the warrior's death", death},
      {"draw", "a blade drawn", draw},
      {"music", "the music loop", music},
  };
  return all;
}

}  // namespace sounds
