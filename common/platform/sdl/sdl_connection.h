#pragma once
// The display connection behind an SDL window, kept apart: the X headers
// define names (None, Window ...) that clash with ours.
#include <cstddef>
#include <cstdint>

struct SDL_Window;

namespace platform {

// The file descriptor of the window's X connection, readable when input came;
// -1 on other video drivers.
int DisplayConnection(SDL_Window* window);

// Where the X driver runs: `onLost` is called when the X connection breaks (the
// server ended, a logout). Xlib ends the process if it returns, so it must end
// the process itself, and must not call Xlib again.
void WatchForLostDisplay(void (*onLost)());

// Sets the window's _NET_WM_ICON to `icons` (width, height, pixels, for each
// size); nothing on other video drivers.
void SetWindowIcons(SDL_Window* window, const uint32_t* icons, size_t length);

}  // namespace platform
