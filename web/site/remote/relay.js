// The room's channel through the relay (a NATS server's WebSocket listener): a room
// is a pair of subjects named by its id, one for each player's device. The relay
// keeps nothing: each device keeps what it sent and sends it again from where the
// other asks (after a relay restart or a dropped network), and takes each sender's
// messages only in their order, once.
import { hex, open, seal } from "./crypto.js";

// A gap is asked to be filled again this often while it lasts.
const kAskAgainMs = 1000;
// Every device says it is there this often, so the other sees a gap or a silence.
const kHeartbeatMs = 2000;

export class Channel {
  // `player` 1 or 2 sends on its own subject and hears the other; `onMessage(message,
  // sender)` gets each message in its sender's order; `refused` counts what was not taken.
  constructor({ url, room, key, me, player, onMessage, onConnection }) {
    Object.assign(this, { url, room, key, me, player, onMessage, onConnection });
    this.roomHex = hex(room);
    this.sent = [];             // sealed, by sequence number
    this.senders = new Map();   // sender: { next, askedMs }
    this.refused = { forged: 0, replayed: 0, reordered: 0 };
    this.bytesSent = 0;
    this.chain = Promise.resolve();
    this.connected = false;
  }

  subject(player) { return "vyx." + this.roomHex + "." + player; }

  async start() {
    // The relay's client, a large module, loads as a room first connects, not with every page.
    const { connect } = await import("./nats.js");
    this.nc = await connect({ servers: this.url, reconnect: true, maxReconnectAttempts: -1, reconnectTimeWait: 500,
                              waitOnFirstConnect: true, pingInterval: 5000, noRandomize: true });
    this.connected = true;
    this.onConnection(true);
    this.watchStatus();
    const subscription = this.nc.subscribe(this.subject(3 - this.player));
    (async () => {
      for await (const received of subscription) {
        const bytes = received.data;
        this.chain = this.chain.then(() => this.take(bytes)).catch(() => {});
      }
    })();
    this.heartbeat = setInterval(() => this.send({ kind: "here" }), kHeartbeatMs);
  }

  async watchStatus() {
    for await (const status of this.nc.status()) {
      if (status.type === "disconnect") {
        this.connected = false;
        this.onConnection(false);
      } else if (status.type === "reconnect") {
        this.connected = true;
        this.onConnection(true);
        // What the other sent meanwhile may be lost: asked for again.
        for (const [sender, state] of this.senders) this.ask(sender, state, true);
      }
    }
  }

  send(message) {
    const sequence = this.sent.length;
    const sealing = seal(this.key, this.room, this.me, sequence, message);
    this.sent.push(sealing);
    sealing.then((bytes) => this.publish(bytes));
    return sequence;
  }

  publish(bytes) {
    if (!this.nc || this.nc.isClosed()) return;
    try {
      this.nc.publish(this.subject(this.player), bytes);
      this.bytesSent += bytes.length;
    } catch (error) {
      // not connected: the other asks for it again
    }
  }

  async resendFrom(sequence) {
    for (let i = Math.max(0, sequence); i < this.sent.length; ++i) this.publish(await this.sent[i]);
  }

  ask(sender, state, now) {
    const ms = performance.now();
    if (!now && ms - state.askedMs < kAskAgainMs) return;
    state.askedMs = ms;
    this.send({ kind: "again", sender, from: state.next });
  }

  async take(bytes) {
    const opened = await open(this.key, this.room, bytes);
    if (!opened) {
      this.refused.forged += 1;
      return;
    }
    const { sender, sequence, message } = opened;
    let state = this.senders.get(sender);
    if (!state) {
      // A device's first word is its hello (or the answer to one), taken from where it stands.
      if (!["hello", "welcome", "challenge", "full", "mismatch"].includes(message.kind)) return;
      state = { next: sequence, askedMs: 0 };
      this.senders.set(sender, state);
    }
    // A request to send again is answered even out of its order: both devices may
    // miss each other's messages at once (a relay restarted), and each would wait for
    // the other's gap to be filled first.
    if (message.kind === "again" && message.sender === hex(this.me) && sequence >= state.next) {
      await this.resendFrom(message.from);
    }
    if (sequence < state.next) {
      this.refused.replayed += 1;
      return;
    }
    if (sequence > state.next) {
      this.refused.reordered += 1;
      this.ask(sender, state, false);
      return;
    }
    state.next += 1;
    if (message.kind !== "again") this.onMessage(message, sender);
  }

  close() {
    clearInterval(this.heartbeat);
    if (this.nc) this.nc.close().catch(() => {});
  }
}
