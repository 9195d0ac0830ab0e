// The page's offline copy. Every file of the page is fetched from the network when there is one
// (so the game, its code and its data always match the latest build) and kept; without a network
// the kept copy answers, so the game starts offline once it has been loaded.
'use strict';
var CACHE = 'plintor-page';
var FILES = ['./', 'index.html', 'page.js', 'page.css', 'icon.svg', 'manifest.webmanifest',
  'plintor.js', 'plintor.wasm', 'plintor.data'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      caches.open(CACHE).then(function (cache) { cache.put(request, copy); });
    }
    return response;
  }).catch(function () {
    return caches.match(request, { ignoreSearch: true }).then(function (kept) {
      return kept || Response.error();
    });
  }));
});
