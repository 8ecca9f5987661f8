#include "web_keys.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/utf8.h"

namespace platform::web_keys {
namespace {

struct Entry {
  std::string_view code;
  KeyDown::Kind kind;
  uint8_t value;
};

// The keys without a character, by their physical key. Keypad keys are here with
// their Num Lock off meaning; with Num Lock on their key is a character.
constexpr std::array kTable = {
    Entry{"ArrowUp", KeyDown::Extended, kScanUp},
    Entry{"ArrowDown", KeyDown::Extended, kScanDown},
    Entry{"ArrowLeft", KeyDown::Extended, kScanLeft},
    Entry{"ArrowRight", KeyDown::Extended, kScanRight},
    Entry{"Home", KeyDown::Extended, kScanHome},
    Entry{"End", KeyDown::Extended, kScanEnd},
    Entry{"PageUp", KeyDown::Extended, kScanPgUp},
    Entry{"PageDown", KeyDown::Extended, kScanPgDn},
    Entry{"Insert", KeyDown::Extended, kScanIns},
    Entry{"Delete", KeyDown::Extended, kScanDel},
    Entry{"Numpad8", KeyDown::Extended, kScanUp},
    Entry{"Numpad2", KeyDown::Extended, kScanDown},
    Entry{"Numpad4", KeyDown::Extended, kScanLeft},
    Entry{"Numpad6", KeyDown::Extended, kScanRight},
    Entry{"Numpad7", KeyDown::Extended, kScanHome},
    Entry{"Numpad1", KeyDown::Extended, kScanEnd},
    Entry{"Numpad9", KeyDown::Extended, kScanPgUp},
    Entry{"Numpad3", KeyDown::Extended, kScanPgDn},
    Entry{"Numpad0", KeyDown::Extended, kScanIns},
    Entry{"NumpadDecimal", KeyDown::Extended, kScanDel},
    Entry{"F1", KeyDown::Extended, kScanF1},
    Entry{"F2", KeyDown::Extended, kScanF1 + 1},
    Entry{"F3", KeyDown::Extended, kScanF1 + 2},
    Entry{"F4", KeyDown::Extended, kScanF1 + 3},
    Entry{"F5", KeyDown::Extended, kScanF1 + 4},
    Entry{"F6", KeyDown::Extended, kScanF1 + 5},
    Entry{"F7", KeyDown::Extended, kScanF1 + 6},
    Entry{"F8", KeyDown::Extended, kScanF1 + 7},
    Entry{"F9", KeyDown::Extended, kScanF1 + 8},
    Entry{"F10", KeyDown::Extended, kScanF1 + 9},
    Entry{"Enter", KeyDown::Key, 13},
    Entry{"NumpadEnter", KeyDown::Key, 13},
    Entry{"Backspace", KeyDown::Key, 8},
    Entry{"Escape", KeyDown::Key, 27},
    Entry{"Tab", KeyDown::Key, 9},
};

// The one character `key` stands for; 0 when it names a key ("Enter", "Dead") instead.
char32_t SingleCharacter(std::string_view key) {
  if (key.empty()) return 0;
  size_t pos = 0;
  const char32_t ch = DecodeUtf8(key, pos);
  return pos == key.size() && ch != U'\uFFFD' ? ch : 0;
}

// The letter a Ctrl+key combination means: by the layout's key, else by the physical key.
int CtrlLetter(std::string_view code, std::string_view key) {
  const char32_t ch = SingleCharacter(key);
  if (ch >= U'a' && ch <= U'z') return static_cast<int>(ch - U'a');
  if (ch >= U'A' && ch <= U'Z') return static_cast<int>(ch - U'A');
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return code[3] - 'A';
  return -1;
}

}  // namespace

KeyDown TranslateKeyDown(std::string_view code, std::string_view key, Modifiers modifiers) {
  // AltGr arrives with Ctrl and Alt on some systems; then it only selects a character.
  const bool ctrl = modifiers.ctrl && !modifiers.altGraph;
  const bool alt = modifiers.alt && !modifiers.altGraph;
  const bool enter = code == "Enter" || code == "NumpadEnter";
  if (alt && !ctrl && enter) return {KeyDown::ToggleFullscreen};
  if (ctrl && (code == "Pause" || CtrlLetter(code, key) == 'c' - 'a')) return {KeyDown::Break};
  if (ctrl) {
    const int letter = CtrlLetter(code, key);
    if (letter >= 0) return {KeyDown::Key, static_cast<uint8_t>(letter + 1)};
  }
  const char32_t ch = SingleCharacter(key);
  if (ch >= 0x20 && ch != 0x7F) {
    if (ctrl) return {};
    const int cp437 = UnicodeToCp437(ch);
    return cp437 > 0 ? KeyDown{KeyDown::Key, static_cast<uint8_t>(cp437)} : KeyDown{};
  }
  for (const Entry& entry : kTable)
    if (entry.code == code) return {entry.kind, entry.value};
  return {};
}

}  // namespace platform::web_keys
