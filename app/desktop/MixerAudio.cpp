/*
 * Plays named clips on a fixed set of mixer channels and hands out voice ids to control them.
 * play() finds or loads the clip, takes its chunk at the wanted pitch and records the voice in
 * voices_ and its id in channelOwner_. Channels are reused, so the other calls go through live(),
 * which accepts a voice only while its channel still belongs to it. Chunks made for other pitches
 * point into buffers held in loaded_, so these must outlive any playing channel.
 */
#include "app/desktop/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/audio/ClipLibrary.h"

namespace app {

namespace {

constexpr int kChannels = 32;
constexpr std::size_t kSampleBytes = sizeof(Sint16);

// Volume 0.5 becomes 64 of the mixer's 128; values outside 0 to 1 are clamped.
int mixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
// Pitch in whole hundredths, from 5 to 400, so close values share one resampled copy: 1.256 and
// 1.26 both give 126.
int pitchKey(float p) { return static_cast<int>(std::lround(std::clamp(p, 0.05f, 4.0f) * 100.0f)); }

// Linear resampling of interleaved signed 16-bit frames: `pitch` 2 plays twice as fast.
std::vector<std::uint8_t> resample(const std::uint8_t* bytes, std::uint32_t length, int channels, float pitch) {
  const std::size_t frameBytes = kSampleBytes * static_cast<std::size_t>(channels);
  const std::size_t inFrames = length / frameBytes;
  // Pitch 2 turns 1000 frames into 500, pitch 0.5 into 2000.
  const auto outFrames = static_cast<std::size_t>(static_cast<double>(inFrames) / pitch);
  std::vector<std::uint8_t> out(outFrames * frameBytes);
  // Interpolation needs two frames; a shorter clip comes back as zeros, which is silence.
  if (inFrames < 2) return out;
  std::vector<Sint16> in(inFrames * static_cast<std::size_t>(channels));
  std::memcpy(in.data(), bytes, in.size() * kSampleBytes);
  std::vector<Sint16> res(outFrames * static_cast<std::size_t>(channels));
  for (std::size_t f = 0; f < outFrames; ++f) {
    const double src = static_cast<double>(f) * pitch;
    // Held to the last pair so that i + 1 stays inside the input. With 4 frames at pitch 0.5,
    // output frame 7 reads position 3.5: i is 2, t is capped at 1, and the last frame is repeated.
    const auto i = std::min(static_cast<std::size_t>(src), inFrames - 2);
    const double t = std::min(src - static_cast<double>(i), 1.0);
    for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) {
      const double a = in[i * channels + c], b = in[(i + 1) * channels + c];
      res[f * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
    }
  }
  std::memcpy(out.data(), res.data(), out.size());
  return out;
}

}  // namespace

MixerAudio::MixerAudio(const eng::ClipLibrary& clips, eng::Log& log) : clips_(clips), log_(log) {}

// Order matters: channels stop before their chunks are freed, and the tails go before the buffers
// they point into.
MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [id, v] : voices_) release(v);
  for (auto& [name, c] : loaded_) {
    for (auto& [k, p] : c.pitched) Mix_FreeChunk(p.chunk);
    if (c.chunk) Mix_FreeChunk(c.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Each failure undoes the steps before it and leaves open_ false, so play() returns 0 and the
// destructor has nothing to close.
bool MixerAudio::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no sound system (") + SDL_GetError() + ")";
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("no sound device (") + Mix_GetError() + ")";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  // The device may differ from what was asked for; resample() reads Sint16 samples, so no other
  // format will do, and the real rate and channel count are kept for later sums.
  if (!Mix_QuerySpec(&frequency_, &format, &channels_) || format != AUDIO_S16SYS || channels_ < 1) {
    error = "the sound device refused 16-bit samples";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  channelOwner_.assign(kChannels, 0);
  open_ = true;
  return true;
}

// A failed load is remembered too, so it is warned about once and not tried again. The pointer
// stays valid as more clips load, since map entries do not move.
MixerAudio::Clip* MixerAudio::clip(std::string_view name) {
  auto it = loaded_.find(name);
  if (it == loaded_.end()) {
    Clip c;
    const eng::ClipInfo* info = clips_.find(name);
    if (!info || info->file.empty()) {
      log_.warn("sound: no clip named \"" + std::string(name) + "\"");
      c.failed = true;
    } else if (!(c.chunk = Mix_LoadWAV(info->file.c_str()))) {
      log_.warn("sound: could not load " + info->file + " (" + Mix_GetError() + ")");
      c.failed = true;
    }
    it = loaded_.emplace(std::string(name), std::move(c)).first;
  }
  return it->second.failed ? nullptr : &it->second;
}

Mix_Chunk* MixerAudio::chunkAt(Clip& c, float pitch, const std::uint8_t** bytes, std::uint32_t* length) {
  const int key = pitchKey(pitch);
  if (key == 100) {
    *bytes = c.chunk->abuf;
    *length = c.chunk->alen;
    return c.chunk;
  }
  auto it = c.pitched.find(key);
  if (it == c.pitched.end()) {
    Pitched p;
    // Built from the rounded key, not the raw pitch, so the copy is the same whichever request
    // made it first.
    p.pcm = resample(c.chunk->abuf, c.chunk->alen, channels_, static_cast<float>(key) / 100.0f);
    p.chunk = Mix_QuickLoad_RAW(p.pcm.data(), static_cast<Uint32>(p.pcm.size()));
    // Moving the vector keeps its storage in place, so the chunk's pointer into it still holds.
    it = c.pitched.emplace(key, std::move(p)).first;
  }
  *bytes = it->second.pcm.data();
  *length = static_cast<std::uint32_t>(it->second.pcm.size());
  return it->second.chunk;
}

// Frees the voice's own tail, halting the channel first if it still has that chunk. Shared clip
// chunks are left alone.
void MixerAudio::release(Voice& v) {
  if (v.tail) {
    if (v.channel >= 0 && channelOwner_[static_cast<std::size_t>(v.channel)] != 0 && Mix_GetChunk(v.channel) == v.tail)
      Mix_HaltChannel(v.channel);
    Mix_FreeChunk(v.tail);
    v.tail = nullptr;
  }
}

void MixerAudio::sweep() {
  // Forget voices whose channel has finished or gone to another sound.
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!isPlaying(it->first)) {
      release(it->second);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

eng::VoiceId MixerAudio::play(std::string_view name, const eng::PlaySettings& settings) {
  if (!open_) return 0;
  Clip* c = clip(name);
  if (!c || !c->chunk) return 0;
  // Done before a channel is chosen, while finished voices can still be told from their channel's
  // state.
  sweep();
  const std::uint8_t* bytes = nullptr;
  std::uint32_t length = 0;
  Mix_Chunk* chunk = chunkAt(*c, settings.pitch, &bytes, &length);
  const int channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
  if (channel < 0) return 0;  // every channel busy: this sound is dropped
  Mix_Volume(channel, mixVolume(settings.volume));
  const eng::VoiceId id = next_++;
  // A voice can end after the sweep and its channel be handed out here, so its record goes before
  // the new owner is written.
  if (auto& owner = channelOwner_[static_cast<std::size_t>(channel)]; owner != 0) {
    if (auto old = voices_.find(owner); old != voices_.end()) {
      release(old->second);
      voices_.erase(old);
    }
  }
  channelOwner_[static_cast<std::size_t>(channel)] = id;
  Voice v;
  v.channel = channel;
  v.clip = std::string(name);
  // The rounded pitch is stored, as that is the speed really heard and what setPitch() compares
  // with.
  v.pitch = static_cast<float>(pitchKey(settings.pitch)) / 100.0f;
  v.loop = settings.loop;
  v.startMs = SDL_GetTicks();
  voices_.emplace(id, std::move(v));
  return id;
}

// Null for id 0, an unknown voice, a finished one, or one whose channel has passed to another id.
const MixerAudio::Voice* MixerAudio::live(eng::VoiceId id) const {
  if (!open_ || id == 0) return nullptr;
  auto it = voices_.find(id);
  if (it == voices_.end()) return nullptr;
  const int ch = it->second.channel;
  if (ch < 0 || channelOwner_[static_cast<std::size_t>(ch)] != id || !Mix_Playing(ch)) return nullptr;
  return &it->second;
}

bool MixerAudio::isPlaying(eng::VoiceId voice) const { return live(voice) != nullptr; }

void MixerAudio::stop(eng::VoiceId voice) {
  if (const Voice* v = live(voice)) {
    Mix_HaltChannel(v->channel);
    channelOwner_[static_cast<std::size_t>(v->channel)] = 0;
  }
  if (auto it = voices_.find(voice); it != voices_.end()) {
    release(it->second);
    voices_.erase(it);
  }
}

void MixerAudio::setVolume(eng::VoiceId voice, float volume) {
  if (const Voice* v = live(voice)) Mix_Volume(v->channel, mixVolume(volume));
}

// Restarts the sound on the same channel under the same id, so the caller's handle stays good.
void MixerAudio::setPitch(eng::VoiceId voice, float pitch) {
  const Voice* found = live(voice);
  if (!found) return;
  Voice& v = voices_.at(voice);
  const float newPitch = static_cast<float>(pitchKey(pitch)) / 100.0f;
  if (newPitch == v.pitch) return;
  Clip* c = clip(v.clip);
  if (!c) return;
  // Carry on from where the sound has got to, at the new speed.
  const double elapsed = static_cast<double>(SDL_GetTicks() - v.startMs) / 1000.0;
  // Bytes divided by bytes per second: 176400 bytes of 44100 Hz stereo last one second.
  const double clipSeconds = static_cast<double>(c->chunk->alen) /
                             (static_cast<double>(frequency_) * channels_ * static_cast<double>(kSampleBytes));
  // Position in clip time at pitch 1: two seconds played at pitch 1.5 add 3.
  double at = v.startOffset + elapsed * v.pitch;
  if (v.loop && clipSeconds > 0.0) at = std::fmod(at, clipSeconds);
  // -1 reads the volume without changing it.
  const int volume = Mix_Volume(v.channel, -1);
  Mix_HaltChannel(v.channel);
  release(v);
  const std::uint8_t* bytes = nullptr;
  std::uint32_t length = 0;
  Mix_Chunk* chunk = chunkAt(*c, newPitch, &bytes, &length);
  if (!v.loop) {
    // A view into the new buffer from the position reached; loops restart whole.
    const std::size_t frameBytes = kSampleBytes * static_cast<std::size_t>(channels_);
    // The new buffer is shorter by the pitch: 3 s into the clip at pitch 2 is 1.5 s into the
    // buffer, frame 66150 at 44100 Hz.
    const auto frame = static_cast<std::size_t>(at / newPitch * frequency_);
    const std::size_t offset = std::min<std::size_t>(frame * frameBytes, length);
    if (offset >= length) {
      // Nothing is left to play; without an owner the voice counts as finished and the next sweep
      // removes it.
      channelOwner_[static_cast<std::size_t>(v.channel)] = 0;
      return;
    }
    v.tail = Mix_QuickLoad_RAW(const_cast<Uint8*>(bytes + offset), static_cast<Uint32>(length - offset));
    chunk = v.tail;
  } else {
    at = 0.0;
  }
  const int channel = Mix_PlayChannel(v.channel, chunk, v.loop ? -1 : 0);
  if (channel < 0) {
    channelOwner_[static_cast<std::size_t>(v.channel)] = 0;
    return;
  }
  Mix_Volume(channel, volume);
  v.pitch = newPitch;
  v.startOffset = at;
  v.startMs = SDL_GetTicks();
}

}  // namespace app
