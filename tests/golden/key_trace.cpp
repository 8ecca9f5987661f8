/*
 * Converts typed keys with their times to line-based text and back, and turns them into a script
 * for a headless run. Writing escapes the keys and reading undoes the same escapes, so the two
 * helpers must change together. Reading also checks each line and refuses times that run
 * backwards.
 */
#include "key_trace.h"

#include <sstream>

namespace {

std::string Escaped(const std::string& keys) {
  std::string text;
  for (const char key : keys) {
    switch (key) {
      case '\r':
        text += "\\r";
        break;
      case '\x1b':
        text += "\\e";
        break;
      case '\\':
        text += "\\\\";
        break;
      case '"':
        text += "\\\"";
        break;
      default:
        text += key;
    }
  }
  return text;
}

bool Unescaped(const std::string& text, std::string& keys) {
  keys.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      keys += text[i];
      continue;
    }
    // Steps onto the character after the backslash; a backslash that ends the text has none and is
    // refused.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 'r':
        keys += '\r';
        break;
      case 'e':
        keys += '\x1b';
        break;
      case '\\':
      case '"':
        keys += text[i];
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

std::string TraceText(const KeyTrace& trace) {
  std::string text;
  for (const auto& typed : trace) text += std::to_string(typed.atMs) + " \"" + Escaped(typed.keys) + "\"\n";
  return text;
}

bool ParseTrace(const std::string& text, KeyTrace& trace, std::string& why) {
  trace.clear();
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    TypedKeys typed;
    // In 2000 "aAla\r" open is 4 and close is 12, so the keys are the 6 characters from position
    // 6. The last quote must end the line, and an empty pair of quotes is refused.
    const size_t open = line.find(" \""), close = line.rfind('"');
    bool good = open != std::string::npos && close == line.size() - 1 && close > open + 1;
    if (good) {
      size_t used = 0;
      try {
        typed.atMs = std::stoll(line.substr(0, open), &used);
      } catch (const std::exception&) {
        good = false;
      }
      // The number must fill everything before the keys: in 12x "a" stoll uses 2 of 3 characters.
      // A time equal to the previous one passes.
      good = good && used == open && !(!trace.empty() && typed.atMs < trace.back().atMs) &&
             Unescaped(line.substr(open + 2, close - open - 2), typed.keys) && !typed.keys.empty();
    }
    // On failure `trace` still holds the moments of the lines before this one.
    if (!good) {
      why = "line " + std::to_string(number) + " is not TIME \"KEYS\" in time order: " + line;
      return false;
    }
    trace.push_back(typed);
  }
  return true;
}

platform::Script TraceScript(const KeyTrace& trace) {
  platform::Script script;
  for (const auto& typed : trace) script.At(typed.atMs).Keys(typed.keys);
  return script;
}
