// The room's link: the page's address with the relay it uses (?relay=) and, in the
// fragment only, the room's id and key (#pokoj=ID.KEY), which browsers send to no
// server.
import { base64url, fromBase64url, fromHex, hex, randomBytes } from "./crypto.js";

const kFragment = /^#pokoj=([0-9a-f]{32})\.([A-Za-z0-9_-]{22})$/;

export function newRoom() {
  return { id: randomBytes(16), key: randomBytes(16) };
}

// The room of this page's address, or null.
export function roomOfPage() {
  const match = kFragment.exec(location.hash);
  if (!match) return null;
  const id = fromHex(match[1]), key = fromBase64url(match[2]);
  return id && key && key.length === 16 ? { id, key } : null;
}

function fragment(room) {
  return "#pokoj=" + hex(room.id) + "." + base64url(room.key);
}

export function roomLink(room) {
  const url = new URL(location.pathname, location.origin);
  const given = new URLSearchParams(location.search).get("relay");
  if (given) url.searchParams.set("relay", given);
  url.hash = fragment(room);
  return url.href;
}

// The page that made the room keeps it in its own address (its fragment, sent to no
// server), so that reloaded it comes back into it as the other device does.
export function keepRoomInAddress(room) {
  history.replaceState(history.state, "", location.pathname + location.search + fragment(room));
}

// The room is over for this page: reloaded, it plays alone.
export function dropRoomFromAddress() {
  if (location.hash) history.replaceState(history.state, "", location.pathname + location.search);
}

// ?relay=ws://HOST:PORT (kept in the room's link; several nodes of one cluster
// separated by commas), else the site's own configuration: the addresses, or null.
export async function relayAddress() {
  const given = new URLSearchParams(location.search).get("relay");
  if (given) return relayList(given.split(","));
  try {
    const response = await fetch("remote/config.json", { cache: "no-cache" });
    const config = await response.json();
    return relayList([].concat(config.relay));
  } catch (error) {
    return null;
  }
}

function relayList(addresses) {
  const valid = addresses.length > 0 && addresses.every((address) =>
    typeof address === "string" && /^wss?:\/\/[^\s/?#,]+\/?$/.test(address));
  return valid ? addresses : null;
}
