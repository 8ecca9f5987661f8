// A room's messages are sealed with the room's key (AES-GCM, WebCrypto). The header
// in clear names the sender and its sequence number; with the room's id it is the
// authenticated data, so a message moved to another room, another sender or another
// place in the sequence does not open.
//   [version 1 byte][sender 16 bytes][sequence 4 bytes, big-endian][IV 12 bytes][sealed JSON]

const kVersion = 1;
const kHeaderBytes = 1 + 16 + 4;
const kIvBytes = 12;
const encoder = new TextEncoder(), decoder = new TextDecoder();

export function randomBytes(count) {
  return crypto.getRandomValues(new Uint8Array(count));
}

export function hex(bytes) {
  return Array.from(bytes, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

export function fromHex(text) {
  if (!/^([0-9a-f]{2})*$/.test(text)) return null;
  return Uint8Array.from(text.match(/../g) || [], (pair) => parseInt(pair, 16));
}

export function base64url(bytes) {
  return btoa(String.fromCharCode(...bytes)).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

export function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
  try {
    return Uint8Array.from(atob(text.replace(/-/g, "+").replace(/_/g, "/")), (ch) => ch.charCodeAt(0));
  } catch (error) {
    return null;
  }
}

export function importKey(raw) {
  return crypto.subtle.importKey("raw", raw, "AES-GCM", false, ["encrypt", "decrypt"]);
}

function additionalData(room, header) {
  const data = new Uint8Array(room.length + header.length);
  data.set(room);
  data.set(header, room.length);
  return data;
}

export async function seal(key, room, sender, sequence, message) {
  const header = new Uint8Array(kHeaderBytes);
  header[0] = kVersion;
  header.set(sender, 1);
  new DataView(header.buffer).setUint32(17, sequence);
  const iv = randomBytes(kIvBytes);
  const sealed = new Uint8Array(await crypto.subtle.encrypt(
    { name: "AES-GCM", iv, additionalData: additionalData(room, header) }, key, encoder.encode(JSON.stringify(message))));
  const bytes = new Uint8Array(kHeaderBytes + kIvBytes + sealed.length);
  bytes.set(header);
  bytes.set(iv, kHeaderBytes);
  bytes.set(sealed, kHeaderBytes + kIvBytes);
  return bytes;
}

// {sender (hex), sequence, message}, or null for what the room's key did not seal.
export async function open(key, room, bytes) {
  if (bytes.length < kHeaderBytes + kIvBytes + 16 || bytes[0] !== kVersion) return null;
  const header = bytes.subarray(0, kHeaderBytes);
  try {
    const plain = await crypto.subtle.decrypt(
      { name: "AES-GCM", iv: bytes.subarray(kHeaderBytes, kHeaderBytes + kIvBytes), additionalData: additionalData(room, header) },
      key, bytes.subarray(kHeaderBytes + kIvBytes));
    const message = JSON.parse(decoder.decode(plain));
    if (!message || typeof message.kind !== "string") return null;
    return { sender: hex(header.subarray(1, 17)), sequence: new DataView(bytes.buffer, bytes.byteOffset).getUint32(17), message };
  } catch (error) {
    return null;
  }
}
