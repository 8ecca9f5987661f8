#include "platform/text_screen_lines.h"

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace platform {

std::string TextScreenLines(const TextScreen& screen, bool ascii) {
  std::string all;
  size_t usedLength = 0;  // up to the end of the last row with a glyph
  for (const auto& row : screen.cells) {
    std::string line;
    for (const auto& cell : row) {
      if (ascii) {
        line += Cp437ToAscii(cell.ch);
      } else {
        AppendUtf8(line, Cp437ToUnicode(cell.ch));
      }
    }
    line.erase(line.find_last_not_of(' ') + 1);
    all += line + "\n";
    if (!line.empty()) usedLength = all.size();
  }
  all.resize(usedLength);
  return all;
}

}  // namespace platform
