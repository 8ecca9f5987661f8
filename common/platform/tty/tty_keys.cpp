#include "tty_keys.h"

#include "tty_curses.h"

#include <utility>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace platform {
namespace {

constexpr std::pair<int, uint8_t> kExtendedKeys[] = {
    {KEY_UP, kScanUp},     {KEY_DOWN, kScanDown}, {KEY_LEFT, kScanLeft},  {KEY_RIGHT, kScanRight},
    {KEY_HOME, kScanHome}, {KEY_END, kScanEnd},   {KEY_PPAGE, kScanPgUp}, {KEY_NPAGE, kScanPgDn},
    {KEY_DC, kScanDel},    {KEY_IC, kScanIns},    {KEY_BTAB, 15},
};
constexpr int kFunctionKeys = 10;  // F1..F10; a PC BIOS read gives no F11, F12

constexpr uint8_t kCtrlC = 3, kEnter = 13, kBackspace = 8, kDelete = 127;

}  // namespace

KeyDown TranslateTerminalKey(bool isKeyCode, wint_t value) {
  if (isKeyCode) {
    const int key = static_cast<int>(value);
    if (key == KEY_ENTER) return {KeyDown::Key, kEnter};
    if (key == KEY_BACKSPACE) return {KeyDown::Key, kBackspace};
    for (const auto& [curses, scan] : kExtendedKeys)
      if (key == curses) return {KeyDown::Extended, scan};
    if (key >= KEY_F(1) && key <= KEY_F(kFunctionKeys))
      return {KeyDown::Extended, static_cast<uint8_t>(kScanF1 + key - KEY_F(1))};
    return {};
  }
  // Ctrl-C arrives as a byte (raw mode); on a terminal it is the break key.
  if (value == kCtrlC) return {KeyDown::Break};
  if (value == '\r' || value == '\n') return {KeyDown::Key, kEnter};
  if (value == kDelete) return {KeyDown::Key, kBackspace};
  if (value < 0x20) return {KeyDown::Key, static_cast<uint8_t>(value)};  // Esc, Tab, Ctrl+letter
  const int code = UnicodeToCp437(static_cast<char32_t>(value));
  if (code < 0) return {};
  return {KeyDown::Key, static_cast<uint8_t>(code)};
}

}  // namespace platform
