// Keeps a copy of the game so that it starts without the network once it has been loaded.
// @GRANJA_BUILD@ is replaced by a hash of this build's files: a new build is a new cache.
const CACHE = 'granja-@GRANJA_BUILD@';
const FILES = ['./', 'index.html', 'granja-page.js', 'granja-page.css', 'granja.js', 'granja.wasm',
               'granja.data', 'manifest.webmanifest', 'icons/granja-192.png', 'icons/granja-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('granja-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});
