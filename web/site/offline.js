// The site kept for offline play by its service worker, and a new version announced.
import { page, showMessage } from "./page_state.js";

// The service worker fetches the whole site at once: after the first picture, so
// that Vyx loads first.
export function keepSiteForOffline() {
  if ("serviceWorker" in navigator) navigator.serviceWorker.register("sw.js").catch(() => {});
}

// The kept site answered because the network was slow, and the network brought a new one.
if ("serviceWorker" in navigator) {
  navigator.serviceWorker.addEventListener("message", (event) => {
    if (event.data && event.data.kind === "new-version" && !page.newVersion) {
      page.newVersion = true;
      showMessage("Jest nowa wersja Vyx: zacznie działać przy następnym uruchomieniu strony.");
    }
  });
}
