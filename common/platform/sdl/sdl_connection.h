#pragma once
// The display connection behind an SDL window, kept apart: the X headers
// define names (None, Window ...) that clash with ours.
struct SDL_Window;

namespace platform {

// The file descriptor of the window's X connection, readable when input came;
// -1 on other video drivers.
int DisplayConnection(SDL_Window* window);

}  // namespace platform
