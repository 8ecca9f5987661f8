// Any key stream into SETUP's menus and line input: the run ends normally, by
// Ctrl-C, or waiting for more keys; SETUP.GRA is always 190 bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_folder.h"
#include "platform/headless/headless_device.h"
#include "platform/program.h"
#include "settings.h"
#include "setup_shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterFuzzFolder();
  GameSettings defaults;
  DefaultSettings(defaults);
  const SettingsBytes record = EncodeSettings(defaults);
  WriteFuzzFile("SETUP.GRA", std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
  platform::Script script;
  for (size_t i = 0; i < size; ++i) {
    script.After(1);
    if (data[i] == 0 && i + 1 < size) {
      script.Extended(data[++i]);
    } else if (data[i] == 0xFF && i + 2 < size) {  // a click somewhere
      script.Click(data[i + 1] * 640 / 256, data[i + 2] * 200 / 256, 5);
      i += 2;
    } else {
      script.Key(data[i]);
    }
  }
  platform::HeadlessDevice device(script);
  device.SetIdleBudgetMs(200);
  int code = -1;
  try {
    code = RunProgram(device, RunSetup);
  } catch (const platform::ScriptExhausted&) {
    code = 0;
  }
  if (code != 0 && code != 255) std::abort();
  if (ReadFuzzFile("SETUP.GRA").size() != settings_record::kSize) std::abort();
  return 0;
}
