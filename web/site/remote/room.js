// A room of two devices playing one tournament: the first device (player 1) makes
// it and starts the tournament, the second (player 2) joins through the link. What
// the programs send and take (common/platform/web/web_peer.cpp) are the journal's
// lines; the room adds the hello, the versions' check and who is there.
import { wakeProgram } from "../host.js";
import { Channel } from "./relay.js";
import { hex, importKey, randomBytes } from "./crypto.js";

// A device silent this long is told as gone; after kRoomEndsMs the room ends.
const kSilentMs = 6000;
const kRoomEndsMs = 10 * 60 * 1000;
// The joining device says hello this often until it is answered.
const kHelloMs = 1000;

async function digest(names) {
  const parts = await Promise.all(names.map(async (name) => {
    const response = await fetch(name);
    return response.ok ? new Uint8Array(await response.arrayBuffer()) : new Uint8Array(0);
  }));
  const whole = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
  let at = 0;
  for (const part of parts) {
    whole.set(part, at);
    at += part.length;
  }
  return hex(new Uint8Array(await crypto.subtle.digest("SHA-256", whole)));
}

// The build and the word lists both devices must share.
export async function versions() {
  const [build, words] = await Promise.all([digest(["programs.wasm"]), digest(["Vyx1.dat", "Vyx2.dat"])]);
  return { build, words };
}

export class Room {
  // `tell(what, detail)` shows the room's state: "waiting", "joined", "started", "full",
  // "mismatch", "silent", "back", "ended", "expired", "turn", "connection".
  constructor({ room, relay, player, tell }) {
    Object.assign(this, { room, relay, localPlayer: player, tell });
    this.me = randomBytes(16);
    this.other = null;       // the other device's sender id
    this.playing = false;    // both devices there, versions alike, the room not ended
    this.over = false;
    this.inbox = "";         // the other device's lines, not yet taken by the program
    this.started = false;    // player 2: the tournament's start has come
    this.heardMs = performance.now();
  }

  async open() {
    this.versions = await versions();
    this.channel = new Channel({
      url: this.relay, room: this.room.id, key: await importKey(this.room.key), me: this.me,
      player: this.localPlayer,
      onMessage: (message, sender) => this.hear(message, sender),
      onConnection: (up) => this.tell("connection", up),
    });
    await this.channel.start();
    this.watch = setInterval(() => this.check(), 500);
    if (this.localPlayer === 2) {
      const hello = () => this.channel.send({ kind: "hello", ...this.versions });
      hello();
      this.helloTimer = setInterval(hello, kHelloMs);
    } else {
      this.tell("waiting");
    }
  }

  hear(message, sender) {
    if (this.over) return;
    const mine = hex(this.me);
    if (this.localPlayer === 1 && message.kind === "hello") {
      if (this.other && this.other !== sender) {
        this.channel.send({ kind: "full", to: sender });
        return;
      }
      if (message.build !== this.versions.build || message.words !== this.versions.words) {
        this.channel.send({ kind: "mismatch", to: sender, ...this.versions });
        this.tell("mismatch");
        return;
      }
      if (!this.other) {
        this.other = sender;
        this.channel.send({ kind: "welcome", to: sender });
        this.join();
      }
      return;
    }
    if (message.to !== undefined && message.to !== mine) return;
    if (sender !== this.other && this.other !== null) return;
    switch (message.kind) {
      case "welcome":
        if (this.other) return;
        this.other = sender;
        clearInterval(this.helloTimer);
        this.join();
        return;
      case "full":
        clearInterval(this.helloTimer);
        this.end("full");
        return;
      case "mismatch":
        clearInterval(this.helloTimer);
        this.end("mismatch");
        return;
      case "lines":
        this.heard();
        this.inbox += message.text;
        if (this.localPlayer === 2 && !this.started) {
          this.started = true;
          this.tell("started");
        }
        wakeProgram();
        return;
      case "here":
        this.heard();
        return;
      default:
    }
  }

  join() {
    this.playing = true;
    this.heard();
    this.tell("joined");
  }

  heard() {
    if (this.silent) this.tell("back");
    this.silent = false;
    this.heardMs = performance.now();
  }

  check() {
    if (!this.playing) return;
    const quiet = performance.now() - this.heardMs;
    if (quiet > kRoomEndsMs) {
      this.end("expired");
    } else if (quiet > kSilentMs && !this.silent) {
      this.silent = true;
      this.tell("silent");
    }
  }

  end(why) {
    this.playing = false;
    this.over = true;
    clearInterval(this.watch);
    this.tell(why);
    wakeProgram();
  }

  // ---- the programs' side (Module.vyxHost.remote) ------------------------

  player() { return this.playing ? this.localPlayer : 0; }
  send(lines) { this.channel.send({ kind: "lines", text: lines }); }
  pending() { return this.inbox.length; }
  take() {
    const lines = this.inbox;
    this.inbox = "";
    return lines;
  }
  turn(local) { this.tell("turn", local); }
  // The tournament is over on this device; the other plays to the same end from
  // what it was sent, and may still ask for it again for a while.
  ended() {
    if (!this.playing) return;
    this.playing = false;
    this.tell("ended");
    setTimeout(() => this.close(), 60000);
  }

  close() {
    clearInterval(this.watch);
    clearInterval(this.helloTimer);
    if (this.channel) this.channel.close();
  }
}
