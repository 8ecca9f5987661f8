/*
 * Reaches below SDL to the Xlib display of a window, to hand out its descriptor, react to its loss
 * and set its icons. Each function first checks that X11 is the driver in use; a build of SDL
 * without X11 leaves them doing nothing.
 */
#include "sdl_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <vector>

namespace platform {
#ifdef SDL_VIDEO_DRIVER_X11
namespace {
// Must be set before the handler is installed, since OnLostConnection calls it unchecked.
void (*lostDisplay)() = nullptr;

int OnLostConnection(Display*) {
  lostDisplay();
  return 0;  // not reached: the handler ends the process
}
}  // namespace
#endif

int DisplayConnection(SDL_Window* window) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  // SDL fills in the info only for a caller that states its header version first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
#endif
  return -1;
}

void WatchForLostDisplay(void (*onLost)()) {
#ifdef SDL_VIDEO_DRIVER_X11
  // Needs SDL's video running: before that the driver name is null.
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0) return;
  lostDisplay = onLost;
  XSetIOErrorHandler(OnLostConnection);
#else
  (void)onLost;
#endif
}

void SetWindowIcons(SDL_Window* window, const uint32_t* icons, size_t length) {
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  // Xlib takes 32-bit properties as longs.
  const std::vector<long> cardinals(icons, icons + length);
  XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(cardinals.data()),
                  static_cast<int>(cardinals.size()));
  // Xlib buffers requests, so without this the icon could wait for later traffic.
  XFlush(display);
#else
  (void)window, (void)icons, (void)length;
#endif
}

}  // namespace platform
