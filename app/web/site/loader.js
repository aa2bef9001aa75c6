// The page: fetches the program and its data with a progress bar, starts the program, sizes
// the canvas, and offers fullscreen with the landscape lock. site.json (written by the build)
// gives the files' sizes and the build's version.
(function () {
  'use strict';
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');
  var fullscreen = document.getElementById('fullscreen');
  var notice = document.getElementById('notice');
  var opened = performance.now();

  function fail(text) {
    status.textContent = text;
    fill.style.background = '#b0413e';
  }

  // Fetches every file, reporting the bytes as they arrive; resolves to their contents.
  function fetchAll(files, total) {
    var got = 0;
    return Promise.all(files.map(function (name) {
      return fetch(name).then(function (response) {
        if (!response.ok) throw new Error(name + ': ' + response.status);
        if (!response.body || !response.body.getReader) return response.arrayBuffer();
        var reader = response.body.getReader(), parts = [], size = 0;
        function pump() {
          return reader.read().then(function (r) {
            if (r.done) {
              var all = new Uint8Array(size), at = 0;
              parts.forEach(function (p) { all.set(p, at); at += p.length; });
              return all.buffer;
            }
            parts.push(r.value);
            size += r.value.length;
            got += r.value.length;
            fill.style.width = Math.min(100, 100 * got / total).toFixed(1) + '%';
            return pump();
          });
        }
        return pump();
      });
    }));
  }

  // The canvas draws at the screen's pixels (at most two per CSS pixel).
  function resize() {
    var ratio = Math.min(window.devicePixelRatio || 1, 2);
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  }
  window.addEventListener('resize', resize);
  resize();

  function setFullscreen(on) {
    var root = document.documentElement;
    if (on && !document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});
    } else if (!on && document.fullscreenElement && document.exitFullscreen) {
      document.exitFullscreen().catch(function () {});
    }
  }
  if (document.documentElement.requestFullscreen) {
    fullscreen.style.display = 'block';
    fullscreen.addEventListener('click', function () { setFullscreen(!document.fullscreenElement); });
  }

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.warn('offline copy: ' + e); });
  }

  fetch('site.json').then(function (r) { return r.json(); }).then(function (site) {
    var names = ['game.wasm', 'game.data'];
    var total = names.reduce(function (sum, n) { return sum + site.sizes[n]; }, 0);
    return fetchAll(names, total).then(function (contents) {
      status.textContent = 'Başlıyor…';
      var Module = window.Module = {
        canvas: canvas,
        instantiateWasm: function (imports, done) {
          WebAssembly.instantiate(contents[0], imports).then(function (r) { done(r.instance, r.module); })
            .catch(function (e) { fail('Oyun başlatılamadı: ' + e); });
          return {};
        },
        getPreloadedPackage: function () { return contents[1]; },
        onGameShown: function () {
          Module.shownAfterMs = performance.now() - opened;
          document.getElementById('loading').style.display = 'none';
          canvas.focus();
        },
        setFullscreen: setFullscreen,
        showNotice: function (text) {
          notice.textContent = text;
          notice.style.display = 'block';
          setTimeout(function () { notice.style.display = 'none'; }, 8000);
        },
        state: function () { return JSON.parse(Module.UTF8ToString(Module._web_game_state())); },
        print: function (t) { console.log(t); },
        printErr: function (t) { console.warn(t); },
      };
      // What is written is saved before the tab goes away.
      var hidden = function () { if (Module._web_game_hidden) Module._web_game_hidden(); };
      document.addEventListener('visibilitychange', function () { if (document.hidden) hidden(); });
      window.addEventListener('pagehide', hidden);
      var script = document.createElement('script');
      script.src = 'game.js?v=' + site.version;
      script.onerror = function () { fail('Oyun yüklenemedi.'); };
      document.body.appendChild(script);
    });
  }).catch(function (e) { fail('Oyun yüklenemedi: ' + e.message); });
})();
