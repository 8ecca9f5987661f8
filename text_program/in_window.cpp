// The window program: the 80x25 text screen alone in a window of its own, with
// or without --window.
#include "platform/program.h"
#include "platform/sdl/sdl_device.h"
#include "text_program.h"
#include "window_icon.h"

int RunStarted(const TextProgram& program, const TextProgramStart& start) {
  const platform::SdlWindowRole role{program.usage.name,  program.title,
                                     program.windowClass, true,
                                     window_icon::kIcons, window_icon::kIconsLength};
  platform::SdlDevice device(role);
  if (const char* refusal = start.refusal) return RunProgram(device, [refusal] { ShowRefusal(refusal); });
  return RunProgram(device, program.run);
}
