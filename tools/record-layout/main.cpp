// Writes SETUP.GRA's record layout as JavaScript for the web page, taken from the
// places the programs read and write the record's fields at, so the page checks an
// upload by the same sizes and places.
#include <cstddef>
#include <cstdio>

#include "page_script.h"

#include "mouse.h"
#include "settings.h"

int main(int argc, char** argv) {
  return WritePageScript(argc, argv, [](std::FILE* out) {
    using namespace settings_record;
    std::fprintf(out,
                 "// SETUP.GRA's record, written by the build from the programs' own layout.\n"
                 "const kSettingsName = \"%s\";\n"
                 "const kSettingsRecord = {\n"
                 "  size: %zu,\n"
                 "  scoreEntries: %zu,\n"
                 "  scoreEntrySize: %zu,\n"
                 "  nameLengthAt: %zu,\n"
                 "  nameCapacity: %d,\n"
                 "  noteLengthAt: %zu,\n"
                 "  noteCapacity: %d,\n"
                 "  controlModeAt: %zu,\n"
                 "  controlModes: { keyboard: %d, mouse: %d, keyboardAndMouse: %d },\n"
                 "};\n",
                 kSettingsFileName, kSize, kScoreEntries, kScoreEntrySize, kNameAt, kNameCapacity, kNoteAt,
                 kNoteCapacity, kControlModeAt, Keyboard, Mouse, KeyboardAndMouse);
  });
}
