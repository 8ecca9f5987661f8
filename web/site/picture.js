// The programs' 640x480 picture and the canvas that shows it at the device's size.
import { page } from "./page_state.js";

export const kWidth = 640, kHeight = 480;

const stage = document.getElementById("stage");
export const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
// The program's picture as it last gave it: RGBA bytes in its own memory, not copied.
let given = null;

// The programs draw into a 640x480 picture; the canvas shows it in device pixels:
// by whole steps where the largest 4:3 area is one, else enlarged by whole steps
// past that area and reduced smoothly to it. Either way it starts on a whole
// device pixel, so no row is shifted by half a pixel. Each frame draws only the
// boxes that changed since the last one, once onto the canvas.
const picture = document.createElement("canvas");
picture.width = kWidth;
picture.height = kHeight;
const pictureContext = picture.getContext("2d", { alpha: false });
// The enlargement by whole steps, kept between frames while a program runs where the
// canvas is not a whole step; else it holds no pixels, and is made again when needed.
const enlarged = document.createElement("canvas");
enlarged.width = enlarged.height = 0;
const enlargedContext = enlarged.getContext("2d", { alpha: false });
export function freeEnlargement() { enlarged.width = enlarged.height = 0; }
page.picture = picture;
page.fit = null;  // {width, height, step, smooth, left, top} of the canvas in device pixels

// The smallest run of device pixels that is a whole number of CSS pixels (3 at a
// scale of 3, 21 at 2.625): lengths and places the layout and the compositor keep
// exactly, where half a CSS pixel was seen to shift the canvas.
function deviceUnit(ratio) {
  for (let unit = 1; unit <= 64; ++unit) {
    const css = unit / ratio;
    if (Math.abs(css - Math.round(css)) < 1e-6) return unit;
  }
  return 1;
}

function fitCanvas() {
  const ratio = window.devicePixelRatio || 1;
  const unit = deviceUnit(ratio);
  const box = stage.getBoundingClientRect();
  const left = Math.ceil(box.left * ratio / unit) * unit, top = Math.ceil(box.top * ratio / unit) * unit;
  const room = [Math.floor(box.right * ratio) - left, Math.floor(box.bottom * ratio) - top];
  // Sides of 4m by 3m device pixels, both whole units.
  const quantum = lcm(unit / gcd(unit, 4), unit / gcd(unit, 3));
  const m = Math.floor(Math.min(room[0] / 4, room[1] / 3) / quantum) * quantum;
  if (m <= 0) return;
  const width = 4 * m, height = 3 * m;
  const step = width / kWidth;
  const whole = Number.isInteger(step);
  // Enlarged by whole steps to at least the final size, then reduced smoothly.
  const enlargement = whole ? 0 : Math.max(1, Math.ceil(step));
  freeEnlargement();
  canvas.width = width;
  canvas.height = height;
  const x = left + Math.floor((room[0] - width) / 2 / unit) * unit;
  const y = top + Math.floor((room[1] - height) / 2 / unit) * unit;
  canvas.style.left = (x / ratio - box.left) + "px";
  canvas.style.top = (y / ratio - box.top) + "px";
  canvas.style.width = (width / ratio) + "px";
  canvas.style.height = (height / ratio) + "px";
  page.fit = { width, height, step, smooth: !whole, left: x, top: y, enlargement };
  // A new size clears the canvas to black: drawn again once it has shown a picture
  // (before that, a drawing would only cost the page's first frame its time).
  if (page.drawnMs !== null) {
    changed.length = 0;
    changed.push([0, 0, kWidth, kHeight]);
    drawPicture();
  }
}

function gcd(a, b) { return b ? gcd(b, a % b) : a; }
function lcm(a, b) { return a / gcd(a, b) * b; }

// The picture's boxes [x0, y0, x1, y1] that changed since the last frame; boxes that
// touch are one, and past a few the frame redraws all that they span.
const changed = [];
const kMostBoxes = 8;
function addChanged(box) {
  for (let i = 0; i < changed.length; ++i) {
    const other = changed[i];
    if (box[0] <= other[2] && other[0] <= box[2] && box[1] <= other[3] && other[1] <= box[3]) {
      changed.splice(i, 1);
      addChanged([Math.min(box[0], other[0]), Math.min(box[1], other[1]),
                  Math.max(box[2], other[2]), Math.max(box[3], other[3])]);
      return;
    }
  }
  changed.push(box);
  if (changed.length > kMostBoxes) {
    const all = changed.reduce((a, b) => [Math.min(a[0], b[0]), Math.min(a[1], b[1]),
                                          Math.max(a[2], b[2]), Math.max(a[3], b[3])]);
    changed.length = 0;
    changed.push(all);
  }
}

// Whole steps: each picture pixel a square of device pixels, straight onto the canvas.
function drawWhole([x0, y0, x1, y1], step) {
  context.drawImage(picture, x0, y0, x1 - x0, y1 - y0, x0 * step, y0 * step, (x1 - x0) * step, (y1 - y0) * step);
}

// Elsewhere the box is enlarged, then reduced onto the canvas. A device pixel mixes the
// enlarged pixels around it, so the reduction takes a margin of device pixels around
// the box and keeps, by a clip, only those whose neighbours it drew as a whole
// reduction would: the result is the whole reduction's, pixel for pixel.
const kMargin = 2;
function drawSmooth([x0, y0, x1, y1], { width, height, step, enlargement }) {
  const e = enlargement;
  if (!enlarged.width) {
    enlarged.width = kWidth * e;
    enlarged.height = kHeight * e;
    enlargedContext.imageSmoothingEnabled = false;
    enlargedContext.drawImage(picture, 0, 0, enlarged.width, enlarged.height);
  }
  enlargedContext.drawImage(picture, x0, y0, x1 - x0, y1 - y0, x0 * e, y0 * e, (x1 - x0) * e, (y1 - y0) * e);
  const shown = [Math.max(0, Math.floor(x0 * step) - kMargin), Math.max(0, Math.floor(y0 * step) - kMargin),
                 Math.min(width, Math.ceil(x1 * step) + kMargin), Math.min(height, Math.ceil(y1 * step) + kMargin)];
  const drawn = [Math.max(0, shown[0] - kMargin), Math.max(0, shown[1] - kMargin),
                 Math.min(width, shown[2] + kMargin), Math.min(height, shown[3] + kMargin)];
  const scale = e / step;  // enlarged pixels per device pixel
  context.save();
  context.beginPath();
  context.rect(shown[0], shown[1], shown[2] - shown[0], shown[3] - shown[1]);
  context.clip();
  context.drawImage(enlarged, drawn[0] * scale, drawn[1] * scale, (drawn[2] - drawn[0]) * scale,
                    (drawn[3] - drawn[1]) * scale, drawn[0], drawn[1], drawn[2] - drawn[0], drawn[3] - drawn[1]);
  context.restore();
}

let drawPending = false;
function drawPicture() {
  drawPending = false;
  if (!page.fit || !changed.length) return;
  const fit = page.fit;
  context.imageSmoothingEnabled = fit.smooth;
  context.imageSmoothingQuality = "low";
  for (const box of changed) {
    if (fit.smooth) drawSmooth(box, fit);
    else drawWhole(box, fit.step);
  }
  changed.length = 0;
  page.drawnMs = performance.now();
}

// The program's picture, of which the rectangle x, y, width, height changed: shown
// at the next frame.
export function presentPicture(bytes, x, y, width, height) {
  given = bytes;
  const image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), kWidth, kHeight);
  pictureContext.putImageData(image, 0, 0, x, y, width, height);
  addChanged([x, y, x + width, y + height]);
  if (drawPending) return;
  drawPending = true;
  requestAnimationFrame(drawPicture);
}

// Whether the picture's pixel x, y has the colour [red, green, blue].
export function pictureHas(x, y, colour) {
  const at = (y * kWidth + x) * 4;
  return given !== null && colour.every((c, i) => given[at + i] === c);
}

// The stage changes with the window, full screen, the keys and a bar that grows.
new ResizeObserver(fitCanvas).observe(stage);
window.addEventListener("resize", fitCanvas);
fitCanvas();

export function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.getElementById("main").requestFullscreen().catch(() => {});
}
document.getElementById("fullscreen").addEventListener("click", () => {
  toggleFullscreen();
  canvas.focus();
});
