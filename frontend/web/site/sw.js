// Keeps the game playable offline once it has loaded: the page, the script, the module, the
// manifest and the icons are cached under the build's id. A new build has a new id, so its
// worker fills a new cache and drops the old one.
//
// The page registers the worker once it has the module, so on a first visit everything below
// is in the browser's HTTP cache already: the worker takes it from there ('force-cache') instead
// of downloading the site a second time. Each file is checked against the digest the build
// stamped here, so a stale copy left from an earlier build is never kept: that one is fetched
// again from the network. Responses are cached as the browser decoded them.
const BUILD = '@CRICKET_BUILD_ID@';
const CACHE = 'cricket-' + BUILD;
const FILES = ['./', 'cricket.js', 'cricket.wasm', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'icon-maskable-512.png'];
const DIGESTS = JSON.parse('@CRICKET_DIGESTS@');  // file → SHA-256 of its bytes, hex
DIGESTS['./'] = DIGESTS['index.html'];  // the site's address is its page

async function digestOf(response) {
  const bytes = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(bytes), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file as this build made it: from the HTTP cache when it holds this build's copy, else
// from the network.
async function fetchOfThisBuild(file) {
  for (const mode of ['force-cache', 'no-cache']) {
    const response = await fetch(file, { cache: mode });
    if (response.ok && (!DIGESTS[file] || (await digestOf(response)) === DIGESTS[file])) return response;
  }
  throw new Error(file + ' is not the one of build ' + BUILD);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((file) => fetchOfThisBuild(file).then((response) => cache.put(file, response)))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('cricket-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The cache first (the query, ?seed=7 and the like, does not name another file, and the page is
// kept as the site's address); the network for anything else of this site.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const path = new URL(request.url).pathname;
  const key = path.endsWith('/') || path.endsWith('/index.html') ? './' : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true, ignoreVary: true }))
    .then((hit) => hit || fetch(request)));
});
