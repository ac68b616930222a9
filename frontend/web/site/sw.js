// Keeps the game playable offline once it has loaded: the page, the script, the module, the
// manifest and the icons are cached under the build's id. A new build has a new id, so its
// worker fills a new cache and drops the old one.
const BUILD = '@CRICKET_BUILD_ID@';
const CACHE = 'cricket-' + BUILD;
const FILES = ['./', 'index.html', 'cricket.js', 'cricket.wasm', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('cricket-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first (the query, ?seed=7 and the like, does not name another file); the network
// for anything else of this site.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
