#include "platform/program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/console.h"
#include "platform/folder_lock.h"
#include "platform/graphics.h"
#include "platform/journal.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/narration.h"
#include "platform/poll_device.h"
#include "platform/random.h"
#include "platform/timing.h"

namespace {

// The narration is told which screen shows: it lies below graphics, which hand it their texts.
void TellListener() { platform::TellNarration(platform::GraphicsActive()); }

// Every service starts a run as at a program's start; the services do not know
// of program runs, this is the one place that resets them.
void ResetRun() {
  platform::ResetPolling();
  platform::RestartSchedule();
  platform::ClearPendingError();
  RandSeed(1);
  platform::ClearKeys();
  platform::ResetConsole();
  platform::ResetMouseDriver();
  platform::ResetGraphics();
  platform::ResetNarration();
  platform::SetBeforeShowing(TellListener);
}

bool SameFile(int fd1, int fd2) {
  struct stat a {
  }, b{};
  return fstat(fd1, &a) == 0 && fstat(fd2, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Once on standard error, unless the screen's text went there already.
void PrintPendingError(const platform::Device& device) {
  const std::string& line = platform::PendingErrorLine();
  if (line.empty()) return;
  if (device.ConsoleTextOnStdout() && SameFile(STDOUT_FILENO, STDERR_FILENO)) return;
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

int RunProgram(platform::Device& device, const std::function<void()>& body) {
  platform::CloseJournal();  // one a run before left open gives its device back first
  platform::SetDevice(&device);
  ResetRun();
  try {
    body();
  } catch (const HaltRequest& halt) {
    return FinishRun(device, halt.code);
  } catch (...) {
    platform::CloseJournal();
    platform::ReleaseGameFolder();
    device.Shutdown();
    platform::SetDevice(nullptr);
    throw;
  }
  return FinishRun(device, 0);
}

int FinishRun(platform::Device& device, int code) {
  platform::CloseJournal();  // what was recorded stays for a resume
  platform::ReleaseGameFolder();
  if (!platform::PendingErrorLine().empty()) device.KeepErrorShown();
  TellListener();  // the last screen: an error line, "Koniec programu."
  device.Shutdown();
  platform::SetDevice(nullptr);
  PrintPendingError(device);
  return code;
}
