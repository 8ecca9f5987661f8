#include "web_program.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/program.h"
#include "platform/text_screen_lines.h"
#include "web_device.h"
#include "web_files.h"
#include "web_peer.h"

// The page's JavaScript, kept as written.
// clang-format off
EM_JS(void, vyx_web_ended, (int code, const char* screenText), {
  Module.vyxHost.ended(code, UTF8ToString(screenText));
});

// Leaves the program's stack: emscripten ends a call this way without an error,
// and the page's wake lets it pass.
EM_JS(void, vyx_web_unwind, (), { throw "unwind"; });
// clang-format on

namespace platform {
namespace {

WebDevice* runningDevice = nullptr;

// The page learns the exit code and the last text screen, without its final line break.
void TellPageTheEnd(const WebDevice& device, int code) {
  std::string lastWords = device.EndedInGraphics() ? "" : TextScreenLines(Text());
  if (!lastWords.empty()) lastWords.pop_back();
  vyx_web_ended(code, lastWords.c_str());
}

}  // namespace

int RunInPage(const std::function<void()>& body) {
  WebFileSystem::PrepareFolder();
  static WebFileSystem files;
  SetFileSystem(&files);
  WebDevice device;
  runningDevice = &device;
  static WebPeer peer;
  SetJournalPeer(&peer);
  const int code = RunProgram(device, body);
  TellPageTheEnd(device, code);
  return code;
}

}  // namespace platform

// A run ends here as RunProgram ends it after a Halt; the instance is not used again.
void Halt(int code) {
  platform::WebDevice& device = *platform::runningDevice;
  platform::TellPageTheEnd(device, FinishRun(device, code));
  vyx_web_unwind();
  std::abort();
}
