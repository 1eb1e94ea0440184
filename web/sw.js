// The game's service worker. The first visit keeps every file of the build in a cache of its own,
// and the game starts from there ever after, also offline. Every start from that copy then asks the
// server which build it has (build.json: its version and files, written by the build): a new one is
// fetched into a cache beside the copy, which is dropped once the new one is complete, and the next
// start plays it. The game's files are all loaded by then, so a page never mixes two builds.
const PREFIX = 'meme-arcade-';
let current = null;  // the promise of the cache the game starts from

// The cache of the newest complete build (it holds build.json, which goes in last), or undefined.
function newest() {
  return caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith(PREFIX)).map((name) =>
      caches.open(name).then((cache) => cache.match('build.json').then((done) => (done ? cache : null))))))
    .then((complete) => complete.filter(Boolean).pop());
}

// Fetches the server's build unless it is kept already; resolves once it is the one to start from.
function refresh() {
  return fetch('build.json', { cache: 'no-store' })
    .then((answer) => (answer.ok ? answer.json() : Promise.reject(new Error('no build.json'))))
    .then((build) => {
      const name = PREFIX + build.version;
      return caches.open(name)
        .then((cache) => cache.match('build.json').then((done) => done ||
          // 'no-cache': a file just downloaded is only checked again (a short 304), never taken stale.
          cache.addAll(build.files.map((file) => new Request(file, { cache: 'no-cache' })))
            .then(() => cache.put('build.json', new Response(JSON.stringify(build))))))
        .then(() => caches.keys())
        .then((names) => Promise.all(names.filter((other) => other.startsWith(PREFIX) && other !== name)
          .map((other) => caches.delete(other))))
        .then(() => { current = caches.open(name); });
    });
}

self.addEventListener('install', (event) => {
  event.waitUntil(refresh().then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

// The page says so once the game has started: the time to look for a new build.
self.addEventListener('message', (event) => {
  if (event.data === 'started') event.waitUntil(refresh().catch(() => { /* offline: the copy plays on */ }));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page, by whatever address it was opened in the game's folder ("./", "./index.html?from=home").
  const scope = new URL(self.registration.scope).pathname;
  const page = request.mode === 'navigate' && (url.pathname === scope || url.pathname === scope + 'index.html');
  if (!current) current = newest();
  event.respondWith(current
    .then((cache) => cache && cache.match(page ? 'index.html' : request, { ignoreSearch: page, ignoreVary: true }))
    .then((kept) => kept || fetch(request)));
});
