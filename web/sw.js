// The page's files kept for a start without a network. Each build has its own cache, named by
// its version (written in by scripts/web/build.sh): a new build's worker fills its cache, takes
// over, and drops the old one.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'quadrace-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Checked with the server: a new build's files, not the last ones the browser kept.
    return cache.addAll(FILES.map(function (name) { return new Request(name, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.startsWith('quadrace-') && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The kept files first (the page whatever its query), the network for anything else.
self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const asked = request.mode === 'navigate' ? new Request('./') : request;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(asked, { ignoreSearch: true }).then(function (kept) { return kept || fetch(request); });
  }));
});
