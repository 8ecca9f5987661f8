// A small program on the window backend that the window tests drive from outside.
//   window_probe picture: the demo graphics; after any key the demo text screen;
//                         each step announced on standard output.
//   window_probe input:   prints every key ("key N") and every left click
//                         ("click X Y"); the close button prints "close" and ends with 3.
#include <cstdio>
#include <cstring>

#include "demo_screen.h"
#include "mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/runtime.h"
#include "platform/sdl_device.h"

namespace {

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

void WaitForKey() {
  while (!KeyPressed()) {
  }
  ReadKey();
}

void Picture() {
  DrawDemoGraphics();
  Say("graphics");
  WaitForKey();
  DrawDemoText();
  Say("text");
  WaitForKey();
}

void Input() {
  SetCloseHandler([] {
    Say("close");
    Halt(3);
  });
  MouseReset();  // before graphics, as the game does
  int16_t driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  MouseShow();
  Say("ready");
  bool held = false;
  for (;;) {
    if (KeyPressed()) std::printf("key %d\n", ReadKey());
    const bool down = MouseButtonDown(1);
    if (down && !held) {
      int16_t x = 0, y = 0;
      MousePosition(x, y);
      std::printf("click %d %d\n", x, y);
    }
    held = down;
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::SdlDevice device;
  const bool input = argc > 1 && std::strcmp(argv[1], "input") == 0;
  return RunProgram(device, input ? Input : Picture);
}
