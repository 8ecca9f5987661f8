#pragma once
// One run of Vyx, SETUP or ZORDAN in a scratch game folder, headless, with a
// test's file system in force; and the files the run left.
#include <string>
#include <vector>

#include "headless_run.h"
#include "platform/file_system.h"
#include "platform/headless/headless_device.h"
#include "settings.h"
#include "settings_bytes.h"
#include "test_folder.h"

enum class Program { Vyx, Setup, Zordan };
const char* ProgramName(Program program);

class FaultRun {
 public:
  // A folder with `dataFiles` copied from the game folder and SETUP.GRA holding `settingsFile`.
  explicit FaultRun(const std::string& settingsFile, const std::vector<std::string>& dataFiles = kGameFiles);

  const TestFolder& Folder() const { return folder_; }
  platform::HeadlessDevice& Device() { return device_; }

  // The whole run under `script`; `files` (when given) is in force during it.
  RunResult Run(Program program, const platform::Script& script, platform::FileSystem* files = nullptr);

  std::string SettingsFile() const { return folder_.ReadFile(kSettingsFileName); }

 private:
  TestFolder folder_;
  platform::HeadlessDevice device_;
};

// "Runtime error NNN at " as the runtime writes it.
std::string RuntimeErrorLine(int code);

// ---- scripts -----------------------------------------------------------------

// Vyx: the title skipped at once, then ESC in the main menu.
platform::Script VyxStartAndLeave();
// Vyx: the computer's strength set to "Dobry" in the settings menu, then leaving.
platform::Script VyxChangeSettingsAndLeave();
// Vyx: strength "Dobry", a tournament of two players started and ended in its
// first word, then leaving.
platform::Script VyxOneWordAndLeave();
// SETUP: the control device set to "Myszki", saved, then leaving.
platform::Script SetupChangeSaveAndLeave();
// ZORDAN answered T.
platform::Script ZordanYes();
