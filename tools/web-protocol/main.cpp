// Writes what the page and the programs say to each other as a JavaScript module for
// the web page: the kinds of the page's events and the keys a screen answers to,
// taken from the programs' own enums.
#include <cstdio>

#include "page_script.h"

#include "page_events.h"
#include "platform/screen_keys.h"

int main(int argc, char** argv) {
  return WritePageScript(argc, argv, [](std::FILE* out) {
    using namespace platform;
    std::fprintf(out,
                 "// The page's events and the keys of the programs' screens, written by the build from\n"
                 "// the programs' own enums.\n"
                 "export const kEventKinds = Object.freeze({ key: %d, pointer: %d, keep: %d, paste: %d });\n"
                 "export const kScreenKeys = Object.freeze({\n"
                 "  letters: %u, menuLetters: %u, yesNo: %u, digits: %u, arrows: %u,\n"
                 "  enter: %u, escape: %u, backspace: %u, space: %u, every: %u,\n"
                 "});\n",
                 kKeyEvent, kPointerEvent, kKeepEvent, kPasteEvent, kLetterKeys, kMenuLetterKeys, kYesNoKeys,
                 kDigitKeys, kArrowKeys, kEnterKey, kEscapeKey, kBackspaceKey, kSpaceKey, kEveryKey);
  });
}
