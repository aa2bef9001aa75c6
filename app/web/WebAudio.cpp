#include "app/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/ClipLibrary.h"

namespace app {

namespace {

// The page's side: Module.webAudio holds the context, the decoded clips by name and the voices
// by id. A voice started before its clip is decoded starts when it is, if still wanted.
EM_JS(int, web_audio_open, (), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  var a = { ctx: new Context(), clips: {}, waiting: {}, voices: {} };
  Module.webAudio = a;
  // Sound may start only on a gesture of the player's: the first one resumes the context.
  var resume = function() {
    if (a.ctx.state !== 'running') a.ctx.resume();
  };
  ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function(name) {
    window.addEventListener(name, resume, { capture: true, passive: true });
  });
  return 1;
});

EM_JS(void, web_audio_load, (const char* name, const char* file), {
  var a = Module.webAudio;
  var key = UTF8ToString(name);
  var bytes;
  try {
    bytes = FS.readFile(UTF8ToString(file));
  } catch (e) {
    a.clips[key] = null;
    return;
  }
  var done = function(buffer) {
    a.clips[key] = buffer;
    (a.waiting[key] || []).forEach(function(id) { Module.webAudioStart(id); });
    delete a.waiting[key];
  };
  a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), done,
                        function() { done(null); });
});

EM_JS(void, web_audio_play, (double id, const char* name, float volume, float pitch, int loop), {
  var a = Module.webAudio;
  var key = UTF8ToString(name);
  if (!Module.webAudioStart) {
    Module.webAudioStart = function(voiceId) {
      var v = a.voices[voiceId];
      if (!v || v.source) return;
      var buffer = a.clips[v.clip];
      if (!buffer) { delete a.voices[voiceId]; return; }
      var gain = a.ctx.createGain();
      gain.gain.value = v.volume;
      gain.connect(a.ctx.destination);
      var source = a.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = v.loop;
      source.playbackRate.value = v.pitch;
      source.connect(gain);
      source.onended = function() { if (a.voices[voiceId] === v) delete a.voices[voiceId]; };
      v.source = source;
      v.gain = gain;
      source.start();
    };
  }
  a.voices[id] = { clip: key, volume: volume, pitch: pitch, loop: !!loop, source: null, gain: null };
  if (a.clips[key] === undefined) (a.waiting[key] = a.waiting[key] || []).push(id);
  else Module.webAudioStart(id);
});

EM_JS(void, web_audio_stop, (double id), {
  var a = Module.webAudio;
  var v = a.voices[id];
  if (!v) return;
  delete a.voices[id];
  if (v.source) { v.source.onended = null; v.source.stop(); v.source.disconnect(); v.gain.disconnect(); }
});

EM_JS(int, web_audio_playing, (double id), { return Module.webAudio.voices[id] ? 1 : 0; });

EM_JS(void, web_audio_set, (double id, int what, float value), {
  var v = Module.webAudio.voices[id];
  if (!v) return;
  if (what === 0) { v.volume = value; if (v.gain) v.gain.gain.value = value; }
  else { v.pitch = value; if (v.source) v.source.playbackRate.value = value; }
});

EM_JS(void, web_audio_close, (), {
  var a = Module.webAudio;
  if (!a) return;
  Object.keys(a.voices).forEach(function(id) { var v = a.voices[id]; if (v.source) v.source.stop(); });
  a.ctx.close();
  Module.webAudio = null;
});

}  // namespace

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
  if (voice) web_audio_set(static_cast<double>(voice), 0, std::clamp(volume, 0.0f, 1.0f));
}

void WebAudio::setPitch(eng::VoiceId voice, float pitch) {
  if (voice) web_audio_set(static_cast<double>(voice), 1, std::max(pitch, 0.01f));
}

}  // namespace app
