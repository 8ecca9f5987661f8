// Keeps the site for offline play. The network comes first, so a new version
// of the site replaces the kept one on the next visit; without a network the
// kept files answer.
"use strict";
importScripts("data_files.js");

const kCache = "vyx-site";
const kSiteFiles = ["./", "index.html", "storage.js", "page.js", "narration.js", "page.css", "manifest.webmanifest",
                    "icon.svg", "icon-32.png", "icon-256.png", "programs.js", "programs.wasm", "data_files.js",
                    "settings_record.js", ...kDataFiles];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kSiteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  // One kept copy of each file, whatever the query (index.html?seed=N).
  const key = new URL(request.url);
  if (request.method !== "GET" || key.origin !== location.origin) return;
  key.search = "";
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    try {
      const response = await fetch(request, { cache: "no-cache" });
      if (response.ok) await cache.put(key.href, response.clone());
      return response;
    } catch (error) {
      const kept = await cache.match(key.href);
      if (kept) return kept;
      throw error;
    }
  })());
});
