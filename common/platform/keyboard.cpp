#include "keyboard.h"

#include <deque>

#include "service.h"
#include "timing.h"

namespace platform {
namespace {
std::deque<uint8_t> keys;
}

void PushKey(uint8_t code) { keys.push_back(code); }

void PushExtendedKey(uint8_t scan) {
  keys.push_back(0);
  keys.push_back(scan);
}

void ClearKeys() { keys.clear(); }

bool KeyWaiting() { return !keys.empty(); }

uint8_t TakeKey() {
  const uint8_t code = keys.front();
  keys.pop_front();
  return code;
}

}  // namespace platform

bool KeyPressed() {
  platform::Service(platform::KeyWaiting() ? 0 : platform::kIdlePollMs);
  return platform::KeyWaiting();
}

unsigned char ReadKey() {
  platform::Service(0);
  while (!platform::KeyWaiting()) platform::Service(50);
  platform::RestartSchedule();
  return platform::TakeKey();
}
