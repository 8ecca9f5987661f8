// Key press to its effect on screen, for a program whose window flips between two
// pictures on two keys (Vyx's settings menu: its top menu on Esc, an option menu on a):
//   key_latency WINDOW KEY_TO_B KEY_TO_A ROUNDS
// The window shows picture A at the start. Each round presses KEY_TO_B, reads one row
// of the window (where A and B differ) until it changes, then the same with KEY_TO_A.
// Prints "latency_median_ms M", "latency_p99_ms P" and "samples N".
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Target {
  Display* display;
  ::Window id;
  int width, height;
};

std::vector<unsigned long> Row(const Target& w, int y, int height = 1) {
  XImage* image = XGetImage(w.display, w.id, 0, y, w.width, height, AllPlanes, ZPixmap);
  std::vector<unsigned long> pixels;
  if (!image) return pixels;
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < w.width; ++x) pixels.push_back(XGetPixel(image, x, row));
  XDestroyImage(image);
  return pixels;
}

void Press(const Target& w, KeySym key) {
  const KeyCode code = XKeysymToKeycode(w.display, key);
  XTestFakeKeyEvent(w.display, code, True, CurrentTime);
  XTestFakeKeyEvent(w.display, code, False, CurrentTime);
  XFlush(w.display);
}

// Milliseconds from the press until row `y` is no longer `before`; -1 after 2 s.
double Flip(const Target& w, KeySym key, int y) {
  const auto before = Row(w, y);
  const auto start = Clock::now();
  Press(w, key);
  while (Clock::now() - start < std::chrono::seconds(2))
    if (Row(w, y) != before) return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return -1;
}

// The first row where the whole pictures differ after `key`; -1 when none does.
int DifferingRow(const Target& w, KeySym key) {
  const auto before = Row(w, 0, w.height);
  Press(w, key);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto after = Row(w, 0, w.height);
  for (int y = 0; y < w.height; ++y)
    if (!std::equal(before.begin() + y * w.width, before.begin() + (y + 1) * w.width, after.begin() + y * w.width))
      return y;
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: key_latency WINDOW KEY_TO_B KEY_TO_A ROUNDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  Target w{display, std::strtoul(argv[1], nullptr, 0), 0, 0};
  XWindowAttributes attributes;
  XGetWindowAttributes(display, w.id, &attributes);
  w.width = attributes.width;
  w.height = attributes.height;
  const KeySym toB = XStringToKeysym(argv[2]), toA = XStringToKeysym(argv[3]);
  const int y = DifferingRow(w, toB);
  if (y < 0) {
    std::fprintf(stderr, "the key changed nothing\n");
    return 1;
  }
  Press(w, toA);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  std::vector<double> samples;
  for (int round = 0; round < std::atoi(argv[4]); ++round)
    for (KeySym key : {toB, toA}) {
      const double ms = Flip(w, key, y);
      if (ms >= 0) samples.push_back(ms);
      // Idle a while, so each press meets the program settled in its wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(150 + 37 * (round % 5)));
    }
  if (samples.empty()) return 1;
  std::sort(samples.begin(), samples.end());
  const auto at = [&](double share) { return samples[static_cast<size_t>(share * (samples.size() - 1))]; };
  std::printf("latency_median_ms %.2f\nlatency_p99_ms %.2f\nsamples %zu\n", at(0.5), at(0.99), samples.size());
  XCloseDisplay(display);
  return 0;
}
