#include "web_program.h"

#include <emscripten.h>

#include <string>

#include "platform/console.h"
#include "platform/program.h"
#include "platform/text_screen_lines.h"
#include "web_device.h"
#include "web_files.h"

// The page's JavaScript, kept as written.
// clang-format off
EM_JS(void, vyx_web_ended, (int code, const char* screenText), {
  Module.vyxHost.ended(code, UTF8ToString(screenText));
});
// clang-format on

namespace platform {

int RunInPage(const std::function<void()>& body) {
  WebFileSystem::PrepareFolder();
  static WebFileSystem files;
  SetFileSystem(&files);
  WebDevice device;
  const int code = RunProgram(device, body);
  // The page shows the last text screen without its final line break.
  std::string lastWords = device.EndedInGraphics() ? "" : TextScreenLines(Text());
  if (!lastWords.empty()) lastWords.pop_back();
  vyx_web_ended(code, lastWords.c_str());
  return code;
}

}  // namespace platform
