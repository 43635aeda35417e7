// The service worker of the browser build. On the first visit it keeps
// every file of this build in a cache of its own; from then on the page and
// the game come from that cache, so that the game reloads and plays without
// a network. The build writes the cache's name from a hash of the files
// (cmake/web/service_worker.cmake): a new build is a new worker, which
// takes over at once and drops the caches of the builds before it.
"use strict";

const cacheName = "@PIVRA_CACHE_NAME@";
const cachedFiles = [@PIVRA_CACHED_FILES@];

self.addEventListener("install", (event) => {
  // Asked of the server again (or confirmed unchanged), never taken from an
  // older build's copy in the browser's own cache.
  const requests = cachedFiles.map((file) => new Request(file, { cache: "no-cache" }));
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(requests))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== cacheName)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  // The folder's own address opens the page.
  const wanted = new URL(event.request.url).pathname.endsWith("/") ? "index.html" : event.request;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(wanted, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
