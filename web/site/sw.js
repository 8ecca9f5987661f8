// Keeps the site for offline play. The network comes first, so a new version
// of the site replaces the kept one on the next visit; without a network, or with
// one that does not answer in time, the kept files answer.
"use strict";
importScripts("site_files.js");  // kSiteFiles: every file of the site but this one

const kCache = "vyx-site";

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kSiteFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

// The network has this long to answer before the kept copy does (a captive network,
// one bar); its late answer still replaces the kept copy, for the next start.
const kNetworkWaitMs = 3000;

async function sameBytes(a, b) {
  const [x, y] = await Promise.all([a.clone().arrayBuffer(), b.clone().arrayBuffer()]);
  if (x.byteLength !== y.byteLength) return false;
  const u = new Uint8Array(x), v = new Uint8Array(y);
  for (let i = 0; i < u.length; ++i) if (u[i] !== v[i]) return false;
  return true;
}

// A file that came late and differs from the copy the page got: the pages are told
// once that a new version starts next time.
async function announceNewVersion() {
  for (const client of await self.clients.matchAll({ type: "window" })) client.postMessage({ kind: "new-version" });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  // One kept copy of each file, whatever the query (index.html?seed=N).
  const key = new URL(request.url);
  if (request.method !== "GET" || key.origin !== location.origin) return;
  key.search = "";
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(key.href);
    let late = false;
    const network = fetch(request, { cache: "no-cache" }).then(async (response) => {
      if (response.ok) {
        if (late && kept && !(await sameBytes(response, kept))) announceNewVersion();
        await cache.put(key.href, response.clone());
      }
      return response;
    });
    if (!kept) return network;
    event.waitUntil(network.catch(() => {}));
    const waited = new Promise((resolve) => setTimeout(resolve, kNetworkWaitMs));
    // The page gets a copy of the kept answer: the late one is compared with its bytes.
    return Promise.race([network, waited.then(() => null)]).then((response) => {
      if (response) return response;
      late = true;
      return kept.clone();
    }, () => kept.clone());
  })());
});
