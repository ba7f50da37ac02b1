// The game's service worker: it keeps every file of one build in one cache
// named after that build, and serves the game from it, so that after the
// first visit the game starts and plays without a network.
//
// A new build is fetched whole, each file checked against the digest listed
// here, into a cache of its own; it waits while a page of the older build is
// open and takes over when the game next starts, then removes the older
// caches. A page never gets files of two builds. Requests to other sites (the
// remote values, the event collector) are not touched: they go to the network.
//
// The build step writes this file as sw.js, with the build's name and files.
"use strict";

const BUILD = "@BUILD@";
const FILES = @FILES@;  // file name in the site -> SHA-256 of its bytes, hexadecimal
const CACHE_PREFIX = "lexigrove-";
const CACHE = CACHE_PREFIX + BUILD;

const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// A file of this build from the server: revalidated against the browser's
// HTTP cache first, fetched afresh when that copy is another build's.
async function fetchChecked(name) {
  const url = new URL(name, scope);
  for (const mode of ["no-cache", "reload"]) {
    const response = await fetch(url, { cache: mode, credentials: "same-origin" });
    if (!response.ok) throw new Error(name + ": HTTP " + response.status);
    const digest = hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer()));
    if (digest === FILES[name]) return [url, response];
  }
  throw new Error(name + " on the server is not the file of build " + BUILD);
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      // All or nothing: a cache that misses a file is never used.
      await caches.delete(CACHE);
      try {
        const fetched = await Promise.all(Object.keys(FILES).map(fetchChecked));
        const cache = await caches.open(CACHE);
        await Promise.all(fetched.map(([url, response]) => cache.put(url, response)));
      } catch (error) {
        await caches.delete(CACHE);
        throw error;
      }
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      const older = (await caches.keys()).filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE);
      await Promise.all(older.map((name) => caches.delete(name)));
      // The first build on this device takes the page that installed it at
      // once: that page was loaded from the same files a moment ago. A later
      // build is only ever taken up by a page that starts after it.
      if (older.length === 0) await self.clients.claim();
    })(),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return;
  let name = url.pathname.substring(scope.pathname.length);
  // The game's address with any query (its options) is the game's page.
  if (name === "" && request.mode === "navigate") name = "index.html";
  if (!Object.prototype.hasOwnProperty.call(FILES, name)) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const kept = await cache.match(new URL(name, scope));
      return kept || fetch(request);
    })(),
  );
});

// A page may ask which build serves it.
self.addEventListener("message", (event) => {
  if (event.data === "build" && event.ports[0]) event.ports[0].postMessage(BUILD);
});
