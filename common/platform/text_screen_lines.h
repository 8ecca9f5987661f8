#pragma once
// What the text screen shows, as plain UTF-8 (or ASCII) lines: for a terminal
// after the program has ended, and for the page's report of how a program ended.
#include <string>

#include "platform/console.h"

namespace platform {

// The rows from the top down to the last one with a glyph, each without its
// trailing blanks and ended by a newline; "" for a blank screen.
// `ascii`: each glyph as its ASCII look-alike, for a terminal that takes no UTF-8.
std::string TextScreenLines(const TextScreen& screen, bool ascii = false);

}  // namespace platform
