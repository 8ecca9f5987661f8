#pragma once
// The step every waiting or polling service call takes: the device shows the
// screen and takes input, then a pending Ctrl-Break or close request takes effect.
#include <functional>

// What the window's close button does; without a handler it acts as Ctrl-Break.
void SetCloseHandler(std::function<void()> handler);
// What the close button's save is without leaving: the web page runs it when it
// is hidden or closed, and the program goes on if the page comes back.
void SetKeepHandler(std::function<void()> handler);

namespace platform {
// How long a poll that finds no input waits for some: short enough not to be
// noticed, long enough that a loop polling "without pause" costs about 1 % of a core.
inline constexpr int kIdlePollMs = 2;

// Shows the screen and takes input (waiting up to `maxWaitMs` when nothing is
// pending), then acts on a pending break or close request.
void PollDevice(int maxWaitMs);
// What a close request does, at once: the close handler, or Halt(255) without one.
// For a backend that can no longer wait for the next poll (its display is gone).
void ActOnClose();
// Forgets pending requests and the handlers (a new program run).
void ResetPolling();
// The step taken before every poll and wait, before the device shows the screen:
// set by RunProgram to the narration's hand-over, which needs services below this one.
void SetBeforeShowing(void (*step)());
void BeforeShowing();
}  // namespace platform
