// Keeps the page's files for playing offline. Each build names its own cache (the version below
// is a digest of the files), so a new version installs beside the old one, takes over at once
// (the running game has every file it needs loaded already) and removes the old cache.
'use strict';
const VERSION = '@GD_VERSION@';
const FILES = [@GD_FILES@];
const CACHE = 'glimmerdeep-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('glimmerdeep-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the address's options do not matter), anything else
// from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
