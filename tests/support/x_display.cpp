/*
 * Starts an Xvfb server as a child process, keeps one Xlib connection to it, and answers questions
 * about windows, pixels and the pointer. The constructor learns the display number through a pipe,
 * sets DISPLAY and connects, so programs started afterwards reach the same server. Windows are
 * found by running xdotool as a separate process; the other queries use the connection directly
 * and need Running() to be true first. End() closes the connection before it stops the server, and
 * the destructor calls it again, which then does nothing.
 */
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "test_labels.h"

namespace {

Display* Dpy(void* display) { return static_cast<Display*>(display); }

}  // namespace

std::optional<std::string> RunTool(const std::vector<std::string>& args, Ms timeout) {
  // xdotool reads the text it types in the locale's encoding, and the tests type
  // UTF-8 whatever locale the suite runs in (C.UTF-8 is on every Debian).
  std::vector<std::string> command{"env", "LC_ALL=C.UTF-8"};
  command.insert(command.end(), args.begin(), args.end());
  auto result = RunCommand(command, {}, timeout);
  if (result.code != 0) return std::nullopt;
  return std::move(result.out);
}

// A failed pipe or fork throws. A server that cannot start or stays silent only leaves display_
// null, so the caller has to ask Running().
XDisplay::XDisplay(int width, int height) {
  ExpectTestLabel("window", "an Xvfb display");
  // Xvfb picks a free display number and writes it to the pipe once it takes connections.
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    close(fds[0]);
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    // The write end keeps its number across exec, so Xvfb can be told it as plain text.
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    // Reached only when exec failed. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  // With our copy of the write end open, a dead child would give no end of file and the poll below
  // would last its full 10 seconds.
  close(fds[1]);
  pid_ = pid;
  // The bytes "99\n" give the number "99" and the display name ":99".
  std::string number;
  pollfd pfd{fds[0], POLLIN, 0};
  char ch;
  while (poll(&pfd, 1, 10000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n') number.push_back(ch);
  close(fds[0]);
  // pid_ is already set, so End() still stops and reaps a child that never reported a number.
  if (number.empty()) return;
  const std::string name = ":" + number;
  setenv("DISPLAY", name.c_str(), 1);
  display_ = XOpenDisplay(name.c_str());
}

XDisplay::~XDisplay() {
  End();
  unsetenv("DISPLAY");
}

void XDisplay::End() {
  if (display_) XCloseDisplay(Dpy(display_));  // our own connection first: Xlib would end this process
  display_ = nullptr;
  // The check matters on a second call: kill with -1 would signal every process this user may
  // signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

unsigned long XDisplay::FindWindow(const std::string& title, Ms timeout) {
  // xdotool takes the name as a regular expression; the anchors keep "Vyx" from matching a longer
  // title.
  const auto out = RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + title + "$"}, timeout);
  return out ? std::stoul(*out) : 0;
}

WindowRect XDisplay::Geometry(unsigned long window) {
  Display* display = Dpy(display_);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, window, &attributes);
  int x = 0, y = 0;
  Window child;
  // The attributes give a position relative to the parent, which may be a window manager's frame,
  // so the window's corner is translated to the root.
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y, attributes.width, attributes.height};
}

std::string XDisplay::WindowClass(unsigned long window) {
  XClassHint hint{};
  if (!XGetClassHint(Dpy(display_), window, &hint)) return "";
  std::string name = hint.res_class ? hint.res_class : "";
  XFree(hint.res_name);
  XFree(hint.res_class);
  return name;
}

std::vector<std::pair<int, int>> XDisplay::IconSizes(unsigned long window) {
  Display* display = Dpy(display_);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
  std::vector<std::pair<int, int>> sizes;
  if (XGetWindowProperty(display, window, icon, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    const auto* words = reinterpret_cast<const unsigned long*>(data);  // format 32 comes as longs
    // Each icon is its width, its height, then one word per pixel: a 16x16 icon takes 2 + 256
    // words, so the next starts at 258.
    for (unsigned long at = 0; at + 2 <= count; at += 2 + words[at] * words[at + 1])
      sizes.emplace_back(static_cast<int>(words[at]), static_cast<int>(words[at + 1]));
  }
  if (data) XFree(data);
  return sizes;
}

std::vector<uint32_t> XDisplay::Screenshot(const WindowRect& rect) {
  Display* display = Dpy(display_);
  XImage* image =
      XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, rect.width, rect.height, AllPlanes, ZPixmap);
  std::vector<uint32_t> pixels;
  if (!image) return pixels;
  pixels.reserve(static_cast<size_t>(rect.width) * rect.height);
  for (int y = 0; y < rect.height; ++y)
    for (int x = 0; x < rect.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  XDestroyImage(image);
  return pixels;
}

void XDisplay::RequestClose(unsigned long window) {
  Display* display = Dpy(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  // Nothing here waits for a reply, so an unflushed event could stay in Xlib's buffer.
  XFlush(display);
}

std::pair<int, int> XDisplay::PointerPosition() {
  Display* display = Dpy(display_);
  Window root, child;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
  return {rootX, rootY};
}

bool XDisplay::PointerShown() {
  XFixesCursorImage* cursor = XFixesGetCursorImage(Dpy(display_));
  if (!cursor) return false;
  bool shown = false;
  // The top byte of a cursor pixel is its alpha; one non-zero alpha is enough.
  for (int i = 0; i < cursor->width * cursor->height && !shown; ++i) shown = (cursor->pixels[i] >> 24) != 0;
  XFree(cursor);
  return shown;
}
