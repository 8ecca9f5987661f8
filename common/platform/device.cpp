#include "device.h"

#include <chrono>
#include <random>

#include "headless_device.h"

namespace platform {
namespace {
Device* current = nullptr;
}

uint64_t Device::ClockSeed() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<uint64_t>(ticks) ^ (static_cast<uint64_t>(std::random_device{}()) << 32);
}

void SetDevice(Device* device) { current = device; }

Device& CurrentDevice() {
  // Outside a program run (unit tests of single services) a quiet in-memory device serves.
  static HeadlessDevice idle;
  return current ? *current : idle;
}

}  // namespace platform
