// The service worker: keeps one build's files in a cache named after the
// build, so that after one visit the game starts without a network. A new
// build comes with a new version here; the browser installs it beside the
// old one on the next visit, it takes over at once and drops the old cache,
// and the page offers a reload (the running page keeps the files it has).
// The build writes this file from tools/web/sw.js with its version and files.
const VERSION = "__GB_VERSION__";
const CACHE = `gatebreak-${VERSION}`;
const FILES = __GB_FILES__;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("gatebreak-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The build's files from the cache (the page with any query is the page);
// anything else from the network.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true })
    .then((hit) => hit || fetch(request))));
});
