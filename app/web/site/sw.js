// Keeps the build so the game starts without a network after the first visit: every file of
// the site is stored on install, answered from the store first, and an older build's store is
// dropped once this one is in charge. The version line is the build's (written by the build).
var VERSION = '@VERSION@';
var FILES = @FILES@;
var STORE = 'warrior-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(STORE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('warrior-') === 0 && k !== STORE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(STORE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (hit) {
      return hit || fetch(event.request);
    });
  }));
});
