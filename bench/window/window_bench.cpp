// Figures of the window backend, printed as "name value" lines:
//   window_bench delay: wall time of 100 x (one Rectangle, Delay(10)), ideally 1000 ms
//   window_bench poll:  share of one core used by KeyPressed polled without pause for 10 s
//   window_bench present: microseconds per present at the window's start scale (median):
//                         the whole picture changed, one letter drawn, nothing drawn
// Run in a folder with EGAVGA.BGI, on a display.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/device.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/raster.h"
#include "platform/sdl/sdl_device.h"
#include "platform/timing.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void StartGraphics() {
  int16_t driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  SetColor(15);
  Delay(200);  // the window is up and shown before anything is timed
}

void DelayPace() {
  StartGraphics();
  const auto start = Clock::now();
  for (int i = 0; i < 100; ++i) {
    SetColor(1 + i % 15);
    Rectangle(i, i, 639 - i, 479 - i);
    Delay(10);
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("delay_ms %.1f\n", ms);
}

void IdlePolling() {
  StartGraphics();
  const double cpuStart = CpuSeconds();
  const auto start = Clock::now();
  long polls = 0;
  while (Clock::now() - start < std::chrono::seconds(10)) {
    KeyPressed();
    ++polls;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("cpu_percent %.2f\npolls_per_second %.0f\n", 100 * (CpuSeconds() - cpuStart) / wall, polls / wall);
}

// Median wall microseconds of one Poll(0) after `draw`, over 200 rounds (the
// median, as other programs on the machine can delay any single present).
template <typename Draw>
double PresentMicroseconds(Draw draw) {
  std::vector<double> times;
  for (int i = 0; i < 200; ++i) {
    draw(i);
    const auto start = Clock::now();
    platform::CurrentDevice().Poll(0);
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void PresentCost() {
  StartGraphics();
  std::printf("whole_picture_us %.0f\n", PresentMicroseconds([](int i) { platform::ClearFrame(i % 2 ? 1 : 14); }));
  std::printf("one_letter_us %.0f\n", PresentMicroseconds([](int i) {
                SetColor(i % 2 ? 4 : 15);
                OutTextXY(300, 200, "W");
              }));
  std::printf("nothing_drawn_us %.0f\n", PresentMicroseconds([](int) {}));
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 2 ? argv[1] : "";
  void (*body)() = mode == "delay"     ? DelayPace
                   : mode == "poll"    ? IdlePolling
                   : mode == "present" ? PresentCost
                                       : nullptr;
  if (!body) {
    std::fprintf(stderr, "usage: window_bench delay|poll|present\n");
    return 2;
  }
  platform::SdlDevice device;
  return RunProgram(device, body);
}
