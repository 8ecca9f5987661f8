// The mouse and the finger on the picture, as picture pixels for the running program.
import { showMessage } from "./page_state.js";
import { canvas, kWidth, kHeight, pictureHas } from "./picture.js";
import { currentHost, programRuns, pushEvent } from "./host.js";
import { kEventKinds } from "./web_protocol.js";

// Vyx's letter panel: two rows of thirteen cells of 32x21 pixels that a click hits
// at x 11 to 426, y 191 to 211 and 213 to 233; drawn framed in white on brown.
const kPanel = { left: 11, right: 426, rows: [[191, 211], [213, 233]], cell: [32, 21] };
function letterPanelShown() {
  const white = [255, 255, 255], brown = [0xAA, 0x55, 0];
  return pictureHas(10, 190, white) && pictureHas(423, 232, white) && pictureHas(12, 214, brown) &&
         pictureHas(12, 193, brown);
}

// A finger that lands near a letter cell means that cell: within half a cell of the
// panel, outside it and off the button row, the tap counts for the nearest cell.
function nearestLetterCell(x, y) {
  const [top, bottom] = [kPanel.rows[0][0], kPanel.rows[1][1]];
  const [halfWidth, halfHeight] = [kPanel.cell[0] / 2, Math.floor(kPanel.cell[1] / 2)];
  if (y < top - halfHeight || y > bottom || x < kPanel.left - halfWidth || x > kPanel.right + halfWidth) return [x, y];
  if (y < top) y = top;
  else if (y > kPanel.rows[0][1] && y < kPanel.rows[1][0]) y = y - kPanel.rows[0][1] < 1.5 ? kPanel.rows[0][1] : kPanel.rows[1][0];
  return [Math.min(Math.max(x, kPanel.left), kPanel.right), y];
}

// Pointer positions as picture pixels, whatever the canvas's scale.
function pushPointer(event) {
  if (!programRuns()) return;
  const rect = canvas.getBoundingClientRect();
  const touch = event.pointerType === "touch";
  let x = (event.clientX - rect.left) * kWidth / rect.width;
  let y = (event.clientY - rect.top) * kHeight / rect.height;
  if (touch && currentHost().name === "Vyx" && letterPanelShown()) [x, y] = nearestLetterCell(x, y);
  pushEvent({
    kind: kEventKinds.pointer,
    x: Math.min(Math.max(Math.floor(x), 0), kWidth - 1),
    y: Math.min(Math.max(Math.floor(y), 0), kHeight - 1),
    buttons: event.buttons & 7,
    touch: touch ? 1 : 0,
  });
}

// In Keyboard mode Vyx takes no taps on its picture: the first one says so, and where
// to change it.
function hintKeyboardMode(event) {
  const host = currentHost();
  if (event.pointerType !== "touch" || !programRuns() || host.name !== "Vyx" || host.hinted) return;
  if (host.controlMode !== kSettingsRecord.controlModes.keyboard) return;
  host.hinted = true;
  showMessage("Przy sterowaniu za pomocą klawiatury Vyx nie reaguje na dotknięcia obrazu: graj klawiszami strony." +
              " Dotknięcia włączysz w programie SETUP: Opcje, „Sterowanie gra”, „Myszki” albo „Klawiatury i myszy”.");
}
canvas.addEventListener("pointerdown", (event) => {
  canvas.focus();
  canvas.setPointerCapture(event.pointerId);
  event.preventDefault();
  hintKeyboardMode(event);
  pushPointer(event);
});
canvas.addEventListener("pointermove", pushPointer);
canvas.addEventListener("pointerup", pushPointer);
canvas.addEventListener("pointercancel", pushPointer);
canvas.addEventListener("contextmenu", (event) => event.preventDefault());
