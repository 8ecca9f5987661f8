#include "platform/device.h"

#include <chrono>
#include <random>
#include <stdexcept>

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
  // A service called outside RunProgram (or a test without its device) is a
  // programming error; running it on some stand-in device would hide it.
  if (!current) throw std::logic_error("no device: a platform service was called before SetDevice or RunProgram");
  return *current;
}

}  // namespace platform
