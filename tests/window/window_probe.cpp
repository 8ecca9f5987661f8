// A small program on the window backend that the window tests drive from outside.
//   window_probe picture: the demo graphics; after any key the demo text screen,
//                         after another a change on it; each step announced on
//                         standard output.
//   window_probe input:   prints every key ("key N") and every left click
//                         ("click X Y"); the close button prints "close" and ends with 3.
//   window_probe console: console text, the mouse check and a drawing, for a
//                         run without a display (all of it goes to standard output).
#include <cstdio>
#include <cstring>

#include "demo_screen.h"
#include "mouse.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/poll_device.h"
#include "platform/program.h"
#include "platform/sdl/sdl_device.h"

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
  ChangeDemoText();
  Say("text changed");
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

void Console() {
  WriteLn("Pierwszy wiersz");
  Write("\xB1 drugi\r\n");
  WriteLn(MouseReset() ? "mysz" : "brak myszy");
  int16_t driver = 0, mode = 0;
  InitGraph(driver, mode, "");
  Rectangle(0, 0, 10, 10);
}

}  // namespace

int main(int argc, char** argv) {
  platform::SdlDevice device;
  const char* mode = argc > 1 ? argv[1] : "";
  if (std::strcmp(mode, "input") == 0) return RunProgram(device, Input);
  if (std::strcmp(mode, "console") == 0) return RunProgram(device, Console);
  return RunProgram(device, Picture);
}
