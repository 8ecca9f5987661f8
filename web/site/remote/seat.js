// A device's seat in a room: an ECDSA key pair it makes as it makes or joins the
// room, whose public half the other device keeps. A page reloaded or opened again in
// its room proves with the private half that it is the same device; the link alone
// is no seat. The private key is kept in the browser's own database beside the
// programs' files, as a key no script can read out, and never goes anywhere; beside
// it the public half of the other device's seat, to check that device's proof.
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

// The seat this device holds in `room` ({ player, key, public, other }), or null.
export async function storedSeat(room) {
  return (await seats("readonly", (store) => store.get(hex(room.id)))) || null;
}

// `seat.other`: the other device's public key (a JWK), once it is known.
export async function keepSeat(room, seat) {
  await seats("readwrite", (store) => { store.put(seat, hex(room.id)); });
}

// The room is over for this device: a later page in it plays alone.
export async function forgetSeat(room) {
  await seats("readwrite", (store) => { store.delete(hex(room.id)); });
}

// A new seat of `player`: its private key (not extractable) and its public key as a
// JWK for the other device.
export async function newSeat(player) {
  const pair = await crypto.subtle.generateKey(kAlgorithm, false, ["sign", "verify"]);
  return { player, key: pair.privateKey, public: await crypto.subtle.exportKey("jwk", pair.publicKey) };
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
