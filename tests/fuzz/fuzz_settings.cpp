// Any 0 to 400 bytes as SETUP.GRA, through each program's load-and-copy path and
// back: no crash, nothing read beyond a field, 190 bytes saved, and a second round
// trip gives the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_folder.h"
#include "game_state.h"
#include "options.h"
#include "platform/headless/headless_device.h"
#include "platform/program.h"
#include "settings.h"
#include "setup_shell.h"
#include "setup_state.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

int Run(void (*path)()) {
  platform::HeadlessDevice device;
  return RunProgram(device, path);
}

void VyxPath() {
  LoadSettings();
  CopySettingsIn(gameSettings, game);
  for (const auto& name : game.scoreNames) Check(name.Length() <= 10);
  Check(game.noteText.Length() <= 120);
  CopySettingsOut(game, gameSettings);
  SaveSettings();
}

void SetupPath() {
  LoadSetupSettings();
  for (const auto& name : setupState.scoreNames) Check(name.Length() <= 10);
  Check(setupState.noteText.Length() <= 120);
  SaveSetupSettings();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 400) return 0;
  EnterFuzzFolder();
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (auto path : {VyxPath, SetupPath}) {
    WriteFuzzFile("SETUP.GRA", input);
    const int code = Run(path);
    if (size < settings_record::kSize) {
      Check(code == 100);
      Check(ReadFuzzFile("SETUP.GRA") == input);
      continue;
    }
    Check(code == 0);
    const std::string saved = ReadFuzzFile("SETUP.GRA");
    Check(saved.size() == settings_record::kSize);
    // A record whose lengths fit its fields comes back byte for byte.
    bool lengthsFit = static_cast<uint8_t>(input[69]) <= 120;
    for (int i = 0; i < 5; ++i) lengthsFit = lengthsFit && static_cast<uint8_t>(input[13 * i + 2]) <= 10;
    if (lengthsFit) Check(saved == input.substr(0, settings_record::kSize));
    Check(Run(path) == 0);
    Check(ReadFuzzFile("SETUP.GRA") == saved);
  }
  return 0;
}
