// bench/remote/load.js PORT [ROOMS] [SECONDS] [PROCESSES]: ROOMS rooms of two devices each on one
// nats-server (its client port on 127.0.0.1), each device sending what a device of
// remote play sends: a step mark four times a second, a key's entry about once a
// second, a heartbeat every 2 s (messages of the sealed size), each to the other
// device's subject. Prints the delivery latency's median and p99 and the messages
// carried. The devices are spread over PROCESSES (4) of this script, so that one
// event loop's queue does not count as the server's. A bounded run on the loopback only.
"use strict";
const childProcess = require("child_process");
const net = require("net");

const port = Number(process.argv[2]);
const rooms = Number(process.argv[3] || 1000);
const seconds = Number(process.argv[4] || 20);
const processes = Number(process.argv[5] || 4);
const firstRoom = Number(process.env.VYX_LOAD_FIRST_ROOM || 0);
if (!port) {
  console.error("usage: node load.js PORT [ROOMS] [SECONDS] [PROCESSES]");
  process.exit(2);
}

// A sealed mark is about 120 bytes, an entry with its mark about 170, a heartbeat 70.
const kSizes = { mark: 120, entry: 170, here: 70 };
const latencies = [];
let received = 0, sent = 0;

// The NATS protocol's few lines a device needs: CONNECT, SUB, PUB, PING/PONG, MSG.
function device(subjectOut, subjectIn) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, "127.0.0.1");
    socket.setNoDelay(true);  // a client of its own would: no waiting for the next write
    let buffer = Buffer.alloc(0), waiting = null;
    socket.on("error", reject);
    socket.on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (;;) {
        if (waiting) {
          if (buffer.length < waiting + 2) return;
          const payload = buffer.subarray(0, waiting);
          buffer = buffer.subarray(waiting + 2);
          waiting = null;
          const stamp = Number(payload.subarray(0, 16).toString());
          latencies.push(Number(process.hrtime.bigint() / 1000n) / 1000 - stamp);
          received += 1;
          continue;
        }
        const end = buffer.indexOf("\r\n");
        if (end < 0) return;
        const line = buffer.subarray(0, end).toString();
        buffer = buffer.subarray(end + 2);
        if (line.startsWith("MSG ")) waiting = Number(line.split(" ").pop());
        else if (line === "PING") socket.write("PONG\r\n");
        else if (line.startsWith("INFO")) {
          socket.write('CONNECT {"verbose":false,"pedantic":false,"protocol":1}\r\nSUB ' + subjectIn + " 1\r\n");
          resolve((size) => {
            const stamp = (Number(process.hrtime.bigint() / 1000n) / 1000).toFixed(3).padStart(16, "0");
            const payload = Buffer.alloc(size, 0x61);
            payload.write(stamp);
            socket.write("PUB " + subjectOut + " " + size + "\r\n");
            socket.write(payload);
            socket.write("\r\n");
            sent += 1;
          });
        }
      }
    });
  });
}

// The parent: the workers' rooms, their latencies put together.
async function lead() {
  const share = Math.ceil(rooms / processes);
  const results = await Promise.all(Array.from({ length: processes }, (_, i) => new Promise((resolve, reject) => {
    const count = Math.min(share, rooms - i * share);
    const worker = childProcess.spawn(process.execPath, [__filename, port, count, seconds, 0], {
      env: { ...process.env, VYX_LOAD_FIRST_ROOM: String(i * share), VYX_LOAD_WORKER: "1" },
      stdio: ["ignore", "pipe", "inherit"] });
    let out = "";
    worker.stdout.on("data", (chunk) => { out += chunk; });
    worker.on("exit", (code) => (code === 0 ? resolve(JSON.parse(out)) : reject(new Error("worker " + code))));
  })));
  const sorted = results.flatMap((result) => result.latencies).sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  const sum = (key) => results.reduce((total, result) => total + result[key], 0);
  console.log(JSON.stringify({ rooms, seconds, processes, sent: sum("sent"), received: sum("received"),
                               perSecond: Math.round(sum("received") / seconds), medianMs: at(0.5).toFixed(2),
                               p99Ms: at(0.99).toFixed(2) }));
}

async function main() {
  const devices = [];
  for (let room = firstRoom; room < firstRoom + rooms; ++room) {
    const id = room.toString(16).padStart(32, "0");
    devices.push(await device("vyx." + id + ".1", "vyx." + id + ".2"));
    devices.push(await device("vyx." + id + ".2", "vyx." + id + ".1"));
  }
  await new Promise((resolve) => setTimeout(resolve, 1000));
  latencies.length = 0;
  const start = Date.now();
  // Each device's sends are spread over the second, as two phones' are.
  const timers = devices.map((send, i) => {
    const phase = (i * 37) % 250;
    let ticks = 0;
    return setTimeout(() => {
      const timer = setInterval(() => {
        ticks += 1;
        send(ticks % 4 === 0 ? kSizes.entry : kSizes.mark);
        if (ticks % 8 === 0) send(kSizes.here);
      }, 250);
      timers.push(timer);
    }, phase);
  });
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  for (const timer of timers) clearInterval(timer), clearTimeout(timer);
  await new Promise((resolve) => setTimeout(resolve, 500));
  process.stdout.write(JSON.stringify({ sent, received, latencies, ms: Date.now() - start }), () => process.exit(0));
}
(process.env.VYX_LOAD_WORKER ? main() : lead()).catch((error) => {
  console.error(error);
  process.exit(1);
});
