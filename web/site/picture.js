// The programs' 640x480 picture and the canvas that shows it at the device's size.
import { page } from "./page_state.js";

export const kWidth = 640, kHeight = 480;

const stage = document.getElementById("stage");
export const canvas = document.getElementById("screen");
const context = canvas.getContext("2d", { alpha: false });
const image = new ImageData(kWidth, kHeight);

// The programs draw into a 640x480 picture; the canvas shows it in device pixels:
// by whole steps where the largest 4:3 area is one, else enlarged by whole steps
// past that area and reduced smoothly to it. Either way it starts on a whole
// device pixel, so no row is shifted by half a pixel.
const picture = document.createElement("canvas");
picture.width = kWidth;
picture.height = kHeight;
const pictureContext = picture.getContext("2d", { alpha: false });
const enlarged = document.createElement("canvas");
const enlargedContext = enlarged.getContext("2d", { alpha: false });
page.picture = picture;
page.fit = null;  // {width, height, step, smooth} of the canvas in device pixels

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
  const enlargement = Math.max(1, Math.ceil(step));
  if (!whole) {
    enlarged.width = kWidth * enlargement;
    enlarged.height = kHeight * enlargement;
    enlargedContext.imageSmoothingEnabled = false;
  }
  canvas.width = width;
  canvas.height = height;
  const x = left + Math.floor((room[0] - width) / 2 / unit) * unit;
  const y = top + Math.floor((room[1] - height) / 2 / unit) * unit;
  canvas.style.left = (x / ratio - box.left) + "px";
  canvas.style.top = (y / ratio - box.top) + "px";
  canvas.style.width = (width / ratio) + "px";
  canvas.style.height = (height / ratio) + "px";
  page.fit = { width, height, step, smooth: !whole, left: x, top: y };
  // A new size clears the canvas to black: drawn again once it has shown a picture
  // (before that, a drawing would only cost the page's first frame its time).
  if (page.drawnMs !== null) drawPicture();
}

function gcd(a, b) { return b ? gcd(b, a % b) : a; }
function lcm(a, b) { return a / gcd(a, b) * b; }

let drawPending = false;
function drawPicture() {
  drawPending = false;
  if (!page.fit) return;
  page.drawnMs = performance.now();
  const { width, height, smooth } = page.fit;
  if (smooth) {
    enlargedContext.drawImage(picture, 0, 0, enlarged.width, enlarged.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = "low";
    context.drawImage(enlarged, 0, 0, width, height);
  } else {
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, width, height);
  }
}
function schedulePicture() {
  if (drawPending) return;
  drawPending = true;
  requestAnimationFrame(drawPicture);
}

// The program's picture, of which the rectangle x, y, width, height changed: shown
// at the next frame.
export function presentPicture(bytes, x, y, width, height) {
  const rows = [y * kWidth * 4, (y + height) * kWidth * 4];
  image.data.set(bytes.subarray(rows[0], rows[1]), rows[0]);
  pictureContext.putImageData(image, 0, 0, x, y, width, height);
  schedulePicture();
}

// Whether the picture's pixel x, y has the colour [red, green, blue].
export function pictureHas(x, y, colour) {
  return pictureContext.getImageData(x, y, 1, 1).data.slice(0, 3).every((c, i) => c === colour[i]);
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
