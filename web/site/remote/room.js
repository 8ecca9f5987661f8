// A room of two devices playing one tournament: the first device (player 1) makes
// it and starts the tournament, the second (player 2) joins through the link. What
// the programs send and take (common/platform/web/web_peer.cpp) are the journal's
// lines; the room adds the hello, the versions' check, who is there and a device
// coming back into it (either, proving its seat to the other).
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
    this.started = false;    // the tournament is under way: its start came, or this page came back into it
    this.heardMs = performance.now();
    this.seat = null;        // this device's seat ({ player, key, public, other })
    this.otherSeat = null;   // the public key of the other device's seat
    this.comingBack = false; // this device held its seat here and asks to be taken in again
    this.challenges = new Map();  // sender -> the challenge it was sent (a device coming back)
    this.proving = false;    // a challenge is being answered
    this.rejoining = false;  // back in the room, its tournament under way
    this.cameBack = false;   // the other came back, not yet told to the programs
    this.sentLines = false;  // the tournament has started on this device
  }

  async open() {
    this.versions = await versions();
    const stored = await storedSeat(this.room);
    const kept = stored && stored.player === this.localPlayer ? stored : null;
    this.seat = kept || await newSeat(this.localPlayer);
    // A seat the other device knows: this device comes back. The first device's seat
    // alone (reloaded before anyone joined) is its room still waiting.
    this.otherSeat = kept && kept.other ? kept.other : null;
    this.comingBack = !!this.otherSeat;
    this.channel = new Channel({
      url: this.relay, room: this.room.id, key: await importKey(this.room.key), me: this.me,
      player: this.localPlayer,
      onMessage: (message, sender) => this.hear(message, sender),
      onConnection: (up) => this.tell("connection", up),
    });
    await this.channel.start();
    this.watch = setInterval(() => this.check(), 500);
    if (this.localPlayer === 2 || this.comingBack) {
      // A device coming back says so; a new one hands the public half of its seat.
      const seat = this.comingBack ? { rejoin: true } : { seat: this.seat.public };
      const hello = () => this.channel.send({ kind: "hello", ...this.versions, ...seat });
      hello();
      this.helloTimer = setInterval(hello, kHelloMs);
    } else {
      await keepSeat(this.room, this.seat);
      this.tell("waiting");
    }
  }

  // The other device's seat, kept with this one's for its coming back.
  knowOther(seat) {
    this.otherSeat = seat;
    this.seat = { ...this.seat, other: seat };
    keepSeat(this.room, this.seat);
  }

  hear(message, sender) {
    if (this.over) return;
    const mine = hex(this.me);
    if (message.kind === "hello") {
      this.greet(message, sender);
      return;
    }
    if (message.kind === "seat" && this.challenges.has(sender)) {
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
        // Only a device that said hello is welcomed.
        if (this.other || !this.helloTimer) return;
        this.other = sender;
        clearInterval(this.helloTimer);
        if (!this.comingBack) {
          this.knowOther(message.seat);
          this.join();
        } else if (message.rejoined) {
          this.rejoining = true;
          this.started = true;
          this.join("rejoined");
        } else {
          this.join();
        }
        return;
      case "challenge":
        if (this.other || !this.comingBack || typeof message.challenge !== "string" || this.proving) return;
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

  // A hello: on the first device a second one joining (its seat's public half in
  // it), on either a device coming back into the room in the other's place.
  greet(message, sender) {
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
    // Only the first device takes a new one in, and not while it comes back itself.
    if (this.other || this.localPlayer !== 1 || this.comingBack) return;
    if (message.build !== this.versions.build || message.words !== this.versions.words) {
      this.channel.send({ kind: "mismatch", to: sender, ...this.versions });
      this.tell("mismatch");
      return;
    }
    if (!message.seat) {
      this.channel.send({ kind: "full", to: sender });
      return;
    }
    this.other = sender;
    this.knowOther(message.seat);
    this.channel.send({ kind: "welcome", to: sender, seat: this.seat.public });
    this.join();
  }

  join(how = "joined") {
    this.playing = true;
    this.heard();
    this.tell(how);
  }

  // The other device came back (reloaded) with the proof of its seat: it takes the
  // place of its former self, and the programs send it their journal.
  async checkSeat(sender, proof) {
    const challenge = this.challenges.get(sender);
    this.challenges.delete(sender);
    if (!this.playing || !await seatProven(this.otherSeat, this.room, sender, challenge, proof)) {
      this.channel.send({ kind: "full", to: sender });
      return;
    }
    this.other = sender;
    const underWay = this.sentLines || this.started;
    this.channel.send({ kind: "welcome", to: sender, rejoined: underWay });
    this.cameBack = underWay;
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
