// The offline copy: every file of the page is cached on the first visit and served from the
// cache afterwards, network or not. A new build has a new version (scripts/web-build writes it
// below), whose cache replaces the old one once it is complete.
'use strict';
const VERSION = '@VERSION@';
const FILES = ['./', 'index.html', 'shell.js', 'strokeforge.js', 'strokeforge.wasm', 'strokeforge.data',
               'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== VERSION).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(VERSION)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
