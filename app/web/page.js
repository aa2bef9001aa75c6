// The page's side of the browser platform layer (linked with --js-library): the touch check,
// the loading screen's end, fullscreen, notices, Web Audio and the store's IndexedDB sync.
// The C++ side declares each of these as an extern "C" function (PageCalls.h).
mergeInto(LibraryManager.library, {
  web_is_touch_device: function () {
    return (navigator.maxTouchPoints > 0 || (window.matchMedia && matchMedia('(pointer: coarse)').matches)) ? 1 : 0;
  },

  // The page's loading screen goes when the first frame of the first scene is drawn.
  web_game_shown: function () {
    if (Module.onGameShown) Module.onGameShown();
  },

  web_set_fullscreen: function (on) {
    if (Module.setFullscreen) Module.setFullscreen(!!on);
  },

  web_show_text: function (text) {
    if (Module.showNotice) Module.showNotice(UTF8ToString(text));
  },

  // Web Audio: Module.webAudio holds the context, the decoded clips by name and the voices by
  // id. A voice started before its clip is decoded starts when it is, if still wanted.
  web_audio_open: function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var a = { ctx: new Context(), clips: {}, waiting: {}, voices: {} };
    a.start = function (id) {
      var v = a.voices[id];
      if (!v || v.source) return;
      var buffer = a.clips[v.clip];
      if (!buffer) { delete a.voices[id]; return; }
      var gain = a.ctx.createGain();
      gain.gain.value = v.volume;
      gain.connect(a.ctx.destination);
      var source = a.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = v.loop;
      source.playbackRate.value = v.pitch;
      source.connect(gain);
      source.onended = function () { if (a.voices[id] === v) delete a.voices[id]; };
      v.source = source;
      v.gain = gain;
      source.start();
    };
    Module.webAudio = a;
    // Sound may start only on a gesture of the player's: the first one resumes the context.
    var resume = function () { if (a.ctx.state !== 'running') a.ctx.resume(); };
    ['pointerdown', 'touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (name) {
      window.addEventListener(name, resume, { capture: true, passive: true });
    });
    return 1;
  },

  web_audio_load: function (name, file) {
    var a = Module.webAudio;
    var key = UTF8ToString(name);
    var bytes;
    try {
      bytes = FS.readFile(UTF8ToString(file));
    } catch (e) {
      a.clips[key] = null;
      return;
    }
    var done = function (buffer) {
      a.clips[key] = buffer;
      (a.waiting[key] || []).forEach(function (id) { a.start(id); });
      delete a.waiting[key];
    };
    a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), done,
                          function () { done(null); });
  },

  web_audio_play: function (id, name, volume, pitch, loop) {
    var a = Module.webAudio;
    var key = UTF8ToString(name);
    a.voices[id] = { clip: key, volume: volume, pitch: pitch, loop: !!loop, source: null, gain: null };
    if (a.clips[key] === undefined) (a.waiting[key] = a.waiting[key] || []).push(id);
    else a.start(id);
  },

  web_audio_stop: function (id) {
    var a = Module.webAudio;
    var v = a.voices[id];
    if (!v) return;
    delete a.voices[id];
    if (v.source) { v.source.onended = null; v.source.stop(); v.source.disconnect(); v.gain.disconnect(); }
  },

  web_audio_playing: function (id) {
    return Module.webAudio.voices[id] ? 1 : 0;
  },

  web_audio_set: function (id, what, value) {
    var v = Module.webAudio.voices[id];
    if (!v) return;
    if (what === 0) { v.volume = value; if (v.gain) v.gain.gain.value = value; }
    else { v.pitch = value; if (v.source) v.source.playbackRate.value = value; }
  },

  web_audio_close: function () {
    var a = Module.webAudio;
    if (!a) return;
    Object.keys(a.voices).forEach(function (id) { var v = a.voices[id]; if (v.source) v.source.stop(); });
    a.ctx.close();
    Module.webAudio = null;
  },

  // The store's folder in IndexedDB: read once before the game starts, written back after
  // each batch of writes (see WebStorage.h).
  web_storage_mount__deps: ['$FS', '$IDBFS', 'malloc', 'free'],
  web_storage_mount: function (folder) {
    var path = UTF8ToString(folder);
    try { FS.mkdir(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function (err) {
      var text = err ? String(err.message || err) : '';
      var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
      stringToUTF8(text, p, n);
      _web_storage_loaded(p);
      _free(p);
    });
  },

  web_storage_sync__deps: ['$FS'],
  web_storage_sync: function () {
    FS.syncfs(false, function (err) {
      if (err) console.warn("saving to the browser's storage failed: " + (err.message || err));
      _web_storage_synced(err ? 0 : 1);
    });
  },
});
