#pragma once
// The display connection behind an SDL window, kept apart: the X headers
// define names (None, Window ...) that clash with ours.
struct SDL_Window;

namespace platform {

// The file descriptor of the window's X connection, readable when input came;
// -1 on other video drivers.
int DisplayConnection(SDL_Window* window);

// Where the X driver runs: `onLost` is called when the X connection breaks (the
// server ended, a logout). Xlib ends the process if it returns, so it must end
// the process itself, and must not call Xlib again.
void WatchForLostDisplay(void (*onLost)());

}  // namespace platform
