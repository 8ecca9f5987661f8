#pragma once
// One SETUP run on the headless backend, in a scratch folder holding a given SETUP.GRA.
#include <cstdint>
#include <string>
#include <string_view>

#include "headless_run.h"
#include "platform/headless/headless_device.h"
#include "settings.h"
#include "settings_bytes.h"
#include "test_folder.h"
#include "text_screen.h"

// Key codes as typed: the capital letters P and H are the scan codes of Down and Up,
// which the menus take alike.
inline constexpr std::string_view kDownKey = "P", kUpKey = "H";
std::string Repeat(std::string_view keys, int times);
// From the menu bar: open the options menu and take its save entry.
inline constexpr std::string_view kSave = "oPPPP\r";
// From the menu bar: leave, answering "Tak".
inline constexpr std::string_view kLeave = "w\r";

class SetupRun {
 public:
  explicit SetupRun(const GameSettings& record = DefaultRecord());
  explicit SetupRun(const std::string& fileBytes);

  platform::HeadlessDevice& Device() { return device_; }
  const TestFolder& Folder() const { return folder_; }

  // The whole run under `script`.
  RunResult Run(const platform::Script& script);
  // Keys typed ahead at the start.
  RunResult Run(std::string_view keys);
  // Runs `script`, then stops the run with Ctrl-Break once it waits for more input,
  // leaving on the screen what the script led to. Fails the test unless it was so stopped.
  void Stop(const platform::Script& script);
  void Stop(std::string_view keys);

  std::string FileBytes() const { return folder_.ReadFile(kSettingsFileName); }
  GameSettings FileRecord() const { return RecordFrom(FileBytes()); }

 private:
  TestFolder folder_;
  platform::HeadlessDevice device_;
};

// Line `line` (1-based) of the page window: columns 6 to 75 of row 4 + line, trailing blanks cut.
std::string PageLine(int line);
// The main screen as a fresh start draws it: frame, title row, bar, empty menu area, all on blue.
std::string FreshRow(int row);
void ExpectFreshScreen();
