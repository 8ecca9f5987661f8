// The programs' 640x480 picture and the canvas that shows it at the device's size.
import { page } from "./page_state.js";

export const kWidth = 640, kHeight = 480;

const stage = document.getElementById("stage");
export const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
// The program's picture as it last gave it: RGBA bytes in its own memory, not copied.
let given = null;

// The programs draw into a 640x480 picture; the canvas holds it enlarged by a whole
// number of steps, `scale`, and the compositor shows the canvas over the largest 4:3
// area of whole device pixels: where that area is a whole step of the picture, the
// canvas is the picture's size, shown pixelated (each pixel a square of device
// pixels); elsewhere the canvas is enlarged past the area by whole steps and shown
// reduced smoothly. Each change is drawn onto the canvas once, as it comes; the
// compositor shows it at its next frame.
const picture = document.createElement("canvas");
picture.width = kWidth;
picture.height = kHeight;
const pictureContext = picture.getContext("2d", { alpha: false });
page.picture = picture;
page.fit = null;  // {width, height, step, smooth, left, top, scale}: the shown area in device pixels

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
  const scale = whole ? 1 : Math.max(1, Math.ceil(step));
  if (canvas.width !== kWidth * scale || canvas.height !== kHeight * scale) {
    canvas.width = kWidth * scale;
    canvas.height = kHeight * scale;
    // A new size clears the canvas to black: drawn again once it has shown a picture
    // (before that, a drawing would only cost the page's first frame its time).
    if (page.drawnMs !== null) draw(0, 0, kWidth, kHeight, scale);
  }
  const x = left + Math.floor((room[0] - width) / 2 / unit) * unit;
  const y = top + Math.floor((room[1] - height) / 2 / unit) * unit;
  canvas.style.left = (x / ratio - box.left) + "px";
  canvas.style.top = (y / ratio - box.top) + "px";
  canvas.style.width = (width / ratio) + "px";
  canvas.style.height = (height / ratio) + "px";
  canvas.style.imageRendering = whole ? "pixelated" : "auto";
  page.fit = { width, height, step, smooth: !whole, left: x, top: y, scale };
}

function gcd(a, b) { return b ? gcd(b, a % b) : a; }
function lcm(a, b) { return a / gcd(a, b) * b; }

// The picture's box onto the canvas, each pixel a square of scale by scale.
function draw(x, y, width, height, scale) {
  context.imageSmoothingEnabled = false;
  context.drawImage(picture, x, y, width, height, x * scale, y * scale, width * scale, height * scale);
  page.drawnMs = performance.now();
}

// The program's picture, of which the rectangle x, y, width, height changed.
export function presentPicture(bytes, x, y, width, height) {
  given = bytes;
  const image = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), kWidth, kHeight);
  pictureContext.putImageData(image, 0, 0, x, y, width, height);
  if (page.fit) draw(x, y, width, height, page.fit.scale);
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
