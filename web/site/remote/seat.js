// A device's seat in a room: an ECDSA key pair it makes as it joins, whose public
// half the first device keeps. A page reloaded or opened again in its room proves
// with the private half that it is the same device; the link alone is no seat. The
// private key is kept in the browser's own database beside the programs' files, as
// a key no script can read out, and never goes anywhere.
import { fromHex, hex } from "./crypto.js";

const kSeats = { name: "vyx-seats", objects: "seats" };
const kAlgorithm = { name: "ECDSA", namedCurve: "P-256" };
const kSigning = { name: "ECDSA", hash: "SHA-256" };

function seats(mode, body) {
  return new Promise((resolve) => {
    try {
      const request = indexedDB.open(kSeats.name, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(kSeats.objects);
      request.onsuccess = () => {
        const database = request.result;
        const transaction = database.transaction(kSeats.objects, mode);
        const asked = body(transaction.objectStore(kSeats.objects));
        transaction.oncomplete = () => {
          database.close();
          resolve(asked ? asked.result : undefined);
        };
        transaction.onerror = transaction.onabort = () => {
          database.close();
          resolve(undefined);
        };
      };
      request.onerror = request.onblocked = () => resolve(undefined);
    } catch (error) {
      resolve(undefined);  // no storage: a reloaded page plays alone
    }
  });
}

// The seat this device holds in `room` ({ player, key }), or null.
export async function storedSeat(room) {
  return (await seats("readonly", (store) => store.get(hex(room.id)))) || null;
}

export async function keepSeat(room, player, key) {
  await seats("readwrite", (store) => { store.put({ player, key }, hex(room.id)); });
}

// A new seat: its private key (not extractable) and its public key as a JWK for the hello.
export async function newSeat() {
  const pair = await crypto.subtle.generateKey(kAlgorithm, false, ["sign", "verify"]);
  return { key: pair.privateKey, public: await crypto.subtle.exportKey("jwk", pair.publicKey) };
}

// What a device coming back signs: the room, its sender id now and the other's fresh
// challenge, so a proof seen once is good for nothing else.
function claim(room, sender, challenge) {
  return new TextEncoder().encode("vyx-seat." + hex(room.id) + "." + sender + "." + challenge);
}

export async function proveSeat(key, room, sender, challenge) {
  return hex(new Uint8Array(await crypto.subtle.sign(kSigning, key, claim(room, sender, challenge))));
}

export async function seatProven(publicJwk, room, sender, challenge, proof) {
  try {
    const key = await crypto.subtle.importKey("jwk", publicJwk, kAlgorithm, false, ["verify"]);
    const signature = typeof proof === "string" ? fromHex(proof) : null;
    return !!signature && await crypto.subtle.verify(kSigning, key, signature, claim(room, sender, challenge));
  } catch (error) {
    return false;
  }
}
