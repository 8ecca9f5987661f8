// A room of two devices playing one tournament: the first device (player 1) makes
// it and starts the tournament, the second (player 2) joins through the link. What
// the programs send and take (common/platform/web/web_peer.cpp) are the journal's
// lines; the room adds the hello, the versions' check and who is there.
import { wakeProgram } from "../host.js";
import { Channel } from "./relay.js";
import { hex, importKey, randomBytes } from "./crypto.js";
import { keepSeat, newSeat, proveSeat, seatProven, storedSeat } from "./seat.js";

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
  // `tell(what, detail)` shows the room's state: "waiting", "joined", "started",
  // "rejoined", "full", "mismatch", "silent", "back", "ended", "expired", "turn", "connection".
  constructor({ room, relay, player, tell }) {
    Object.assign(this, { room, relay, localPlayer: player, tell });
    this.me = randomBytes(16);
    this.other = null;       // the other device's sender id
    this.playing = false;    // both devices there, versions alike, the room not ended
    this.over = false;
    this.inbox = "";         // the other device's lines, not yet taken by the program
    this.started = false;    // player 2: the tournament's start has come
    this.heardMs = performance.now();
    this.seat = null;        // player 2: this device's seat ({ key, public } when new)
    this.otherSeat = null;   // player 1: the public key of the second device's seat
    this.challenges = new Map();  // player 1: sender -> the challenge it was sent
    this.proving = false;    // player 2: a challenge is being answered
    this.rejoining = false;  // player 2: back in the room, its tournament under way
    this.cameBack = false;   // player 1: the other came back, not yet told to the programs
    this.sentLines = false;  // the tournament has started on this device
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
      const stored = await storedSeat(this.room);
      this.seat = stored || await newSeat();
      // A device coming back says so; a new one hands the public half of its seat.
      const seat = stored ? { rejoin: true } : { seat: this.seat.public };
      const hello = () => this.channel.send({ kind: "hello", ...this.versions, ...seat });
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
        if (message.rejoin && this.otherSeat) {
          // One challenge a sender: its hellos repeat until answered.
          if (!this.challenges.has(sender)) this.challenges.set(sender, hex(randomBytes(16)));
          this.channel.send({ kind: "challenge", to: sender, challenge: this.challenges.get(sender) });
        } else {
          this.channel.send({ kind: "full", to: sender });
        }
        return;
      }
      if (message.build !== this.versions.build || message.words !== this.versions.words) {
        this.channel.send({ kind: "mismatch", to: sender, ...this.versions });
        this.tell("mismatch");
        return;
      }
      if (!this.other) {
        if (!message.seat) {
          this.channel.send({ kind: "full", to: sender });
          return;
        }
        this.other = sender;
        this.otherSeat = message.seat;
        this.channel.send({ kind: "welcome", to: sender });
        this.join();
      }
      return;
    }
    if (this.localPlayer === 1 && message.kind === "seat" && this.challenges.has(sender)) {
      this.checkSeat(sender, message.proof);
      return;
    }
    if (message.to !== undefined && message.to !== mine) return;
    if (sender !== this.other && this.other !== null) return;
    // Not yet taken in, a device coming back sees the first device's game go by: its
    // lines come again, whole, once it is in.
    if (this.other === null && !["welcome", "challenge", "full", "mismatch"].includes(message.kind)) return;
    switch (message.kind) {
      case "welcome":
        if (this.other) return;
        this.other = sender;
        clearInterval(this.helloTimer);
        if (message.rejoined) {
          this.rejoining = true;
          this.started = true;
          this.join("rejoined");
        } else {
          keepSeat(this.room, 2, this.seat.key);
          this.join();
        }
        return;
      case "challenge":
        if (this.other || typeof message.challenge !== "string" || this.proving) return;
        this.proving = true;
        clearInterval(this.helloTimer);
        proveSeat(this.seat.key, this.room, mine, message.challenge)
          .then((proof) => this.channel.send({ kind: "seat", proof }));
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

  join(how = "joined") {
    this.playing = true;
    this.heard();
    this.tell(how);
  }

  // The second device came back (reloaded) with the proof of its seat: it takes the
  // place of its former self, and the programs send it their journal.
  async checkSeat(sender, proof) {
    const challenge = this.challenges.get(sender);
    this.challenges.delete(sender);
    if (!this.playing || !await seatProven(this.otherSeat, this.room, sender, challenge, proof)) {
      this.channel.send({ kind: "full", to: sender });
      return;
    }
    this.other = sender;
    this.channel.send({ kind: "welcome", to: sender, rejoined: this.sentLines });
    this.cameBack = this.sentLines;
    this.silent = true;
    this.heard();
    wakeProgram();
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
  send(lines) {
    this.sentLines = true;
    this.channel.send({ kind: "lines", text: lines });
  }
  takeReturn() {
    const came = this.cameBack;
    this.cameBack = false;
    return came;
  }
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
