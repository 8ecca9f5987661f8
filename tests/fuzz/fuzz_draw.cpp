// Any bytes written to the console and drawn with OutTextXY in every font and size,
// at any position, on or off the screen: drawing stays inside the framebuffer.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_folder.h"
#include "game_files.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless/headless_device.h"
#include "platform/program.h"

namespace {
// The targets are bare names in the current folder, so EnterFuzzFolder has to run first.
void CopyGameFiles() {
  static bool copied = false;
  if (copied) return;
  for (const auto& name : kGraphicsFiles)
    std::filesystem::copy_file(std::filesystem::path(VYX_GAME_DIR) / name, name,
                               std::filesystem::copy_options::overwrite_existing);
  copied = true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Six bytes steer the run and the rest is the text, which is empty when size is exactly 6.
  if (size < 6) return 0;
  EnterFuzzFolder();
  CopyGameFiles();
  const int fonts[] = {0, 1, 3};
  const int font = fonts[data[0] % 3];
  const int textSize = 1 + data[1] % 10;
  // High byte first, then read as signed: 0xFF and 0x38 make 0xFF38, which is -200, left of the
  // screen.
  const int x = static_cast<int16_t>(data[2] << 8 | data[3]);
  const int y = static_cast<int16_t>(data[4] << 8 | data[5]);
  const std::string text(reinterpret_cast<const char*>(data + 6), size - 6);
  platform::HeadlessDevice device;
  const int code = RunProgram(device, [&] {
    GotoXY(1 + data[2] % 80, 1 + data[3] % 25);
    Write(text);
    // Both corners shift by the same remainders, so the window stays 41 columns by 13 rows and
    // reaches at most column 80, row 24.
    Window(1 + data[4] % 40, 1 + data[5] % 12, 41 + data[4] % 40, 13 + data[5] % 12);
    Write(text);
    int16_t driver = 0, mode = 0;
    InitGraph(driver, mode, "");
    SetTextStyle(font, 0, textSize);
    SetColor(data[1] & 15);
    OutTextXY(x, y, text);
  });
  if (code != 0) std::abort();
  return 0;
}
