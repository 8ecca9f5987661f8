#include "fault_run.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "setup_shell.h"
#include "shell/shell.h"
#include "zordan.h"

const char* ProgramName(Program program) {
  switch (program) {
    case Program::Vyx:
      return "Vyx";
    case Program::Setup:
      return "SETUP";
    case Program::Zordan:
      return "ZORDAN";
  }
  return "?";
}

FaultRun::FaultRun(const std::string& settingsFile, const std::vector<std::string>& dataFiles)
    : folder_(dataFiles) {
  folder_.WriteFile(kSettingsFileName, settingsFile);
  // A run left waiting after its script fails soon instead of polling on.
  device_.SetIdleBudgetMs(5'000);
}

RunResult FaultRun::Run(Program program, const platform::Script& script, platform::FileSystem* files) {
  device_.AddEvents(script);
  platform::SetFileSystem(files);
  struct Restore {
    ~Restore() { platform::SetFileSystem(nullptr); }
  } restore;
  switch (program) {
    case Program::Vyx:
      return RunHeadless(device_, VyxMain);
    case Program::Setup:
      return RunHeadless(device_, RunSetup);
    case Program::Zordan:
      return RunHeadless(device_, ZordanMain);
  }
  return {};
}

std::string RuntimeErrorLine(int code) {
  char line[32];
  std::snprintf(line, sizeof line, "Runtime error %03d at ", code);
  return line;
}

platform::Script VyxStartAndLeave() { return platform::Script().Key(13).At(2000).Key(27); }

platform::Script VyxChangeSettingsAndLeave() {
  // Settings, strength, "B - Dobry", back; ESC in the main menu.
  return platform::Script().Key(13).At(2000).Keys("bcb\x1b").At(3000).Key(27);
}

// By then the first word waits for its first guess.
constexpr int64_t kFirstGuessMs = 26'000;

platform::Script VyxOneWordAndLeave() {
  return platform::Script()
      .Key(13)
      .At(2000)
      .Keys("bcb\x1b")
      .At(3000)
      .Key('a')
      .At(3500)
      .Keys("Ala\rOla\r")
      // ESC at the first guess, "t" ends the game, ESC in the main menu.
      .At(kFirstGuessMs)
      .Key(27)
      .At(kFirstGuessMs + 1000)
      .Key('t')
      .At(kFirstGuessMs + 3000)
      .Key(27);
}

platform::Script SetupChangeSaveAndLeave() {
  // Options, "Sterowanie gra", down to "Myszki"; options, "Zapisanie ustawien setupu"; leave, "Tak".
  return platform::Script().Keys("o\rP\r").After(100).Keys("oPPPP\r").After(100).Keys("w\r");
}

platform::Script ZordanYes() { return platform::Script().At(100).Key('T'); }
