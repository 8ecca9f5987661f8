#include "web_program.h"

#include <emscripten.h>

#include <string>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/program.h"
#include "platform/utf8.h"
#include "web_device.h"
#include "web_files.h"

EM_JS(void, vyx_web_ended, (int code, const char* screenText), {
  Module.vyxHost.ended(code, UTF8ToString(screenText));
});

namespace platform {
namespace {

// The text screen's rows without their trailing blanks, the blank rows at its
// end left out; code page 437 bytes as UTF-8.
std::string ScreenText() {
  std::string text, row;
  size_t used = 0;
  for (const auto& cells : Text().cells) {
    row.clear();
    for (const TextCell& cell : cells) row += cell.ch;
    row.erase(row.find_last_not_of(' ') + 1);
    for (unsigned char ch : row) AppendUtf8(text, Cp437ToUnicode(ch));
    if (!row.empty()) used = text.size();
    text += '\n';
  }
  text.resize(used);
  return text;
}

}  // namespace

int RunInPage(const std::function<void()>& body) {
  WebFileSystem::PrepareFolder();
  static WebFileSystem files;
  SetFileSystem(&files);
  WebDevice device;
  const int code = RunProgram(device, body);
  vyx_web_ended(code, device.EndedInGraphics() ? "" : ScreenText().c_str());
  return code;
}

}  // namespace platform
