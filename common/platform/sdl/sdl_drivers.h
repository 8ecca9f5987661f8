#pragma once
// Which of SDL's video drivers the window backend lets SDL try, and why none
// gave a display, in words for the player.
#include <string>

namespace platform::sdl_drivers {

// SDL falls back to these where there is no display; they show nothing, so they
// serve only a player who names them in SDL_VIDEODRIVER.
bool ShowsNothing(const char* driver);

// True when SDL_VIDEODRIVER names `driver` (one of a comma-separated list).
bool AskedByName(const char* driver);

// SDL's video drivers that can show a window here, in SDL's order: not the ones
// that show nothing, and Wayland only with a Wayland display (its library would
// complain on standard error). Empty when the player names the drivers.
std::string DriversToTry();

// Why no display could be had.
std::string NoDisplayCause();

}  // namespace platform::sdl_drivers
