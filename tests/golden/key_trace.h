#pragma once
// A trace of typed keys with their virtual times, as text: one line per moment,
//   TIME "KEYS"
// with \r for Enter, \e for Esc, \\ and \" for themselves; lines from # on are comments.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_device.h"

struct TypedKeys {
  int64_t atMs = 0;
  std::string keys;
};
using KeyTrace = std::vector<TypedKeys>;

std::string TraceText(const KeyTrace& trace);
// False, with the line and its fault in `why`, for text that is no trace.
bool ParseTrace(const std::string& text, KeyTrace& trace, std::string& why);
platform::Script TraceScript(const KeyTrace& trace);
