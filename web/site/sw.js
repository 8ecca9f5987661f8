// Keeps the site for offline play. The network comes first, so a new version
// of the site replaces the kept one on the next visit; without a network the
// kept files answer.
"use strict";

const kCache = "vyx-site";
const kSiteFiles = ["./", "index.html", "page.js", "page.css", "manifest.webmanifest", "icon.svg", "icon-32.png",
                    "icon-256.png", "Vyx.js", "Vyx.wasm", "SETUP.js", "SETUP.wasm", "ZORDAN.js", "ZORDAN.wasm",
                    "Vyx1.dat", "Vyx2.dat", "EGAVGA.BGI", "TRIP.CHR", "SANS.CHR", "SETUP.GRA"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kSiteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      const response = await fetch(request, { cache: "no-cache" });
      if (response.ok) await cache.put(request, response.clone());
      return response;
    } catch (error) {
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      throw error;
    }
  })());
});
