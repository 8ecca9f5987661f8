// Start to the first picture: runs PROGRAM in the current folder and watches the X
// server until its window titled Vyx is mapped and shows the program's first
// picture (all black: the title begins with a second of it) instead of the
// desktop's pattern under it. Run on a screen whose background is not black (Xvfb's
// default). Prints "first_picture_ms M", then ends the program.
//   first_picture PROGRAM
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

bool TitledVyx(Display* display, Window window) {
  char* name = nullptr;
  const bool named = XFetchName(display, window, &name) && name && std::strcmp(name, "Vyx") == 0;
  if (name) XFree(name);
  return named;
}

// True when the middle of the window is black.
bool Black(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return false;
  XImage* image = XGetImage(display, window, attributes.width / 2 - 32, attributes.height / 2 - 32, 64, 64,
                            AllPlanes, ZPixmap);
  if (!image) return false;
  bool black = true;
  for (int y = 0; y < 64 && black; ++y)
    for (int x = 0; x < 64 && black; ++x) black = (XGetPixel(image, x, y) & 0xFFFFFF) == 0;
  XDestroyImage(image);
  return black;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: first_picture PROGRAM\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  // posix_spawn, not fork: copying this process would count against the program.
  pid_t pid = 0;
  char* args[] = {argv[1], nullptr};
  if (posix_spawn(&pid, argv[1], nullptr, nullptr, args, environ) != 0) return 1;
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // the window may go while looked at
  Window shown = 0;
  int code = 1;
  while (std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && TitledVyx(display, event.xmap.window)) shown = event.xmap.window;
    }
    if (shown && Black(display, shown)) {
      const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
      std::printf("first_picture_ms %.1f\n", ms.count());
      code = 0;
      break;
    }
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return code;
}
