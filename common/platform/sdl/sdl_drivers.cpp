/*
 * Picks video drivers from the environment and words the failure when none works. StartVideo
 * passes the DriversToTry list to SDL before starting it, then tests the driver SDL chose with
 * ShowsNothing and AskedByName. NoDisplayCause may read SDL's last error, so it is called before
 * SDL_Quit.
 */
#include "sdl_drivers.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace platform::sdl_drivers {

bool ShowsNothing(const char* driver) {
  const auto named = [driver](const char* name) { return SDL_strcasecmp(driver, name) == 0; };
  return std::ranges::any_of(std::initializer_list<const char*>{"offscreen", "dummy", "evdev"}, named);
}

bool AskedByName(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  const std::string list = asked;
  // For "x11,dummy" the items start at 0 and 4; the last sets start to 10, past the length 9,
  // which ends the loop.
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string DriversToTry() {
  if (std::getenv("SDL_VIDEODRIVER")) return "";
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (ShowsNothing(driver) || (SDL_strcasecmp(driver, "wayland") == 0 && !std::getenv("WAYLAND_DISPLAY")))
      continue;
    list += (list.empty() ? "" : ",") + std::string(driver);
  }
  return list;
}

std::string NoDisplayCause() {
  const char* display = std::getenv("DISPLAY");
  if (!display) display = std::getenv("WAYLAND_DISPLAY");
  // With drivers named by the player, a missing display may not be the cause, so SDL's own error
  // is given.
  if (std::getenv("SDL_VIDEODRIVER")) return SDL_GetError();
  if (!display) return "DISPLAY is not set";
  return std::string("the display ") + display + " cannot be opened";
}

}  // namespace platform::sdl_drivers
