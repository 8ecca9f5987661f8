#pragma once
// A private Xvfb server for one test, and what the tests do on it: run the
// X tools, look at the screen, ask a window to close as its close button would.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "run_command.h"

using Ms = std::chrono::milliseconds;

// Runs `args` (no shell) with a time limit; its standard output, or nullopt
// when it failed or ran out of time.
std::optional<std::string> RunTool(const std::vector<std::string>& args, Ms timeout = Ms(10000));

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;  // on the root window
};

class XDisplay {
 public:
  // Starts Xvfb with one screen of the given size and points DISPLAY at it
  // (for this process and the programs it starts).
  XDisplay(int width, int height);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Running() const { return display_ != nullptr; }
  // Ends the server by its process id, as a logout does, and waits for it to go:
  // every client's connection breaks.
  void End();

  // The id of the window named `title`, once it is mapped; 0 at the timeout.
  unsigned long FindWindow(const std::string& title, Ms timeout = Ms(10000));
  WindowRect Geometry(unsigned long window);
  // The window's WM_CLASS class name (res_class); empty when it has none.
  std::string WindowClass(unsigned long window);
  // The width and height of each of the window's icons (_NET_WM_ICON), in its order.
  std::vector<std::pair<int, int>> IconSizes(unsigned long window);
  // The screen's pixels in the rectangle, 0xRRGGBB, row by row.
  std::vector<uint32_t> Screenshot(const WindowRect& rect);
  // The window manager's close request (WM_DELETE_WINDOW), as the title bar's close button sends.
  void RequestClose(unsigned long window);
  // The pointer's position on the root window.
  std::pair<int, int> PointerPosition();
  // True when the pointer shows where it is now: its cursor has a pixel that is not transparent.
  bool PointerShown();

 private:
  int pid_ = -1;
  void* display_ = nullptr;  // Display*
};
