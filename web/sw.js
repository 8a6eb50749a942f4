// Keeps a copy of the game so that it starts without the network once it has been loaded.
// @GRANJA_BUILD@ is replaced by a hash of this build's files: a new build is a new cache.
// The page registers this worker once its first frame is drawn, when it has fetched every file
// of the game itself; the copy asks the server whether the browser's own copies are still the
// files (a conditional request, answered 304 Not Modified by scripts/web/serve.mjs), so each
// file crosses the network once. The page is kept as './' alone: 'index.html' is the same file.
const CACHE = 'granja-@GRANJA_BUILD@';
const FILES = [
  './', 'granja-page.js', 'granja-page.css', 'granja.js', 'granja.wasm', 'granja.data', 'manifest.webmanifest',
  'icons/granja-180.png', 'icons/granja-192.png', 'icons/granja-512.png'
];

self.addEventListener('install', (event) => {
  const requests = FILES.map((f) => new Request(f, {cache: 'no-cache'}));
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(requests)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('granja-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const page = new URL(request.url).pathname.endsWith('/index.html') ? './' : request;
  event.respondWith(
      caches.open(CACHE).then((cache) => cache.match(page, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
