// Remote play in the page: "Graj zdalnie" makes a room and shows its link (with a QR
// code and the phone's share sheet); a page opened from such a link joins it. The
// room is what the programs reach as Module.vyxHost.remote (window.vyxRemote.room).
import { page } from "../page_state.js";
import { setRemoteRoom, startProgram } from "../host.js";
import { dropRoomFromAddress, keepRoomInAddress, newRoom, relayAddress, roomLink, roomOfPage } from "./link.js";
import { Room } from "./room.js";
import { forgetSeat, storedSeat } from "./seat.js";

const panel = document.getElementById("remote");
const statusLine = document.getElementById("remote-status");
const turnLine = document.getElementById("remote-turn");
const linkBox = document.getElementById("remote-link");
const address = document.getElementById("remote-address");
const startButton = document.getElementById("remote-play");

// Tests read it as window.vyxRemote.
const remote = { room: null, state: null, turn: null };
window.vyxRemote = remote;
setRemoteRoom(() => remote.room);

function say(text, refused) {
  statusLine.textContent = text;
  statusLine.className = refused ? "refused" : "";
}

function tell(what, detail) {
  if (what !== "turn" && what !== "connection") remote.state = what;
  const host = remote.room && remote.room.localPlayer === 1;
  switch (what) {
    case "waiting":
      showLink(remote.room.room);
      say("Pokój gotowy. Wyślij drugiemu graczowi link albo pokaż mu kod QR.");
      // The first device reloaded before anyone joined: its Vyx goes on as it waits.
      if (page.state === "joining") startProgram("Vyx");
      return;
    case "joined":
      linkBox.hidden = true;
      say(host ? "Drugi gracz jest w pokoju. Zacznij turniej w Vyx: A - Start. Jesteś graczem nr 1."
               : "Jesteś w pokoju. Czekam, aż pierwszy gracz zacznie turniej…");
      if (host && page.state === "joining") startProgram("Vyx");
      return;
    case "started":
      say("Turniej się zaczął. Jesteś graczem nr 2: wpisz swoje imię, gdy Vyx o nie zapyta.");
      startProgram("Vyx");
      return;
    case "rejoined":
      linkBox.hidden = true;
      say("Jesteś znów w pokoju: turniej toczy się dalej od miejsca, w którym go przerwano.");
      startProgram("Vyx");
      return;
    case "turn":
      remote.turn = detail ? "local" : "other";
      turnLine.textContent = detail ? "Twoja kolej." : "Kolej drugiego gracza: czekaj na jego ruch.";
      return;
    case "silent":
      say("Drugi gracz nie odpowiada (zablokowany telefon, brak sieci). Czekam na niego; pokój wygaśnie po 10 minutach.",
          true);
      return;
    case "back":
      say("Drugi gracz wrócił.");
      return;
    case "connection":
      if (!detail) say("Brak połączenia z serwerem gry zdalnej. Łączę ponownie…", true);
      else if (remote.room && remote.room.playing) say("Połączono ponownie.");
      return;
    case "full":
      say("Ten pokój jest już pełny: grają w nim dwa inne urządzenia.", true);
      leaveRoom();
      break;
    case "mismatch":
      say("Drugie urządzenie ma inną wersję Vyx albo inne listy słów: turniej nie może się zacząć." +
          " Wczytajcie obaj stronę od nowa.", true);
      break;
    case "expired":
      say("Drugi gracz nie wrócił przez 10 minut: pokój wygasł. Turniej toczy się dalej na tym urządzeniu.", true);
      leaveRoom();
      break;
    case "ended":
      say("Turniej zakończony. Pokój jest zamknięty.");
      leaveRoom();
      break;
    default:
      return;
  }
  turnLine.textContent = "";
  startButton.disabled = false;
  // A page that came to join and cannot plays alone.
  if (page.state === "joining") startProgram("Vyx");
}

// A room over for this device is not entered again: a later reload plays alone
// (resuming the journal, if any, as a page that played alone does).
function leaveRoom() {
  dropRoomFromAddress();
  forgetSeat(remote.room.room);
}

// The room's link to send the second player, kept in this page's own address too.
function showLink(room) {
  keepRoomInAddress(room);
  const link = roomLink(room);
  address.value = link;
  linkBox.hidden = false;
  drawQr(link);
  document.getElementById("remote-share").hidden = !navigator.share;
}

// Debian's qrcode-generator, a classic script: loaded as the first room is made, not
// with every page.
let qrcodeScript = null;
function loadQrcode() {
  qrcodeScript ??= new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = "remote/qrcode.js";
    script.onload = resolve;
    script.onerror = () => {
      qrcodeScript = null;
      reject(new Error("remote/qrcode.js"));
    };
    document.head.append(script);
  });
  return qrcodeScript;
}

// The QR code of the link, drawn into a canvas; without the script the link and its
// buttons still serve.
async function drawQr(text) {
  try {
    await loadQrcode();
  } catch (error) {
    return;
  }
  const code = qrcode(0, "M");
  code.addData(text);
  code.make();
  const count = code.getModuleCount(), cell = 4, margin = 4 * cell;
  const canvas = document.getElementById("remote-qr");
  canvas.width = canvas.height = count * cell + 2 * margin;
  const context = canvas.getContext("2d");
  context.fillStyle = "#fff";
  context.fillRect(0, 0, canvas.width, canvas.height);
  context.fillStyle = "#000";
  for (let row = 0; row < count; ++row)
    for (let column = 0; column < count; ++column)
      if (code.isDark(row, column)) context.fillRect(margin + column * cell, margin + row * cell, cell, cell);
}

async function openRoom(room, player) {
  panel.hidden = false;
  startButton.disabled = true;
  const relay = await relayAddress();
  if (!relay) {
    say("Nie wiem, przez jaki serwer grać zdalnie: podaj ?relay=ws://ADRES:PORT albo ustaw remote/config.json.", true);
    startButton.disabled = false;
    return;
  }
  if (remote.room) remote.room.close();
  remote.room = new Room({ room, relay, player, tell });
  say("Łączenie z serwerem gry zdalnej…");
  try {
    await remote.room.open();
  } catch (error) {
    say("Nie udało się połączyć z serwerem gry zdalnej (" + relay.join(", ") + "): " + (error.message || error), true);
    startButton.disabled = false;
    remote.room = null;
  }
}

startButton.addEventListener("click", () => openRoom(newRoom(), 1));

document.getElementById("remote-share").addEventListener("click", () => {
  navigator.share({ title: "Vyx: zagraj ze mną", url: address.value }).catch(() => {});
});
document.getElementById("remote-copy").addEventListener("click", () => {
  navigator.clipboard.writeText(address.value).then(() => say("Skopiowano link."), () => address.select());
});

// A page opened from a room's link joins that room as player 2; Vyx starts with the
// first player's tournament, or, on a device that holds its seat there (reloaded),
// resumes its own journal once the other device has taken it back. The first
// device's own page, reloaded, comes back as player 1.
async function comeToRoom(room) {
  const seat = await storedSeat(room);
  openRoom(room, seat && seat.player === 1 ? 1 : 2);
}

const joining = roomOfPage();
if (joining) comeToRoom(joining);
else if (location.hash.startsWith("#pokoj=")) {
  panel.hidden = false;
  say("Ten link do pokoju jest uszkodzony: poproś o nowy.", true);
  if (page.state === "joining") startProgram("Vyx");
}
