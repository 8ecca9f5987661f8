/*
 * Runs the polling step: the step set by SetBeforeShowing, the device's poll, then the pending
 * requests. A request only sets a flag, which PollDevice acts on after the device's poll: break
 * first, then close, then keep.
 */
#include "platform/poll_device.h"

#include "platform/device.h"
#include "platform/halt.h"

namespace platform {
namespace {
// Events raised by the backend, acted on at the program's next service call.
bool breakRequested = false;
bool closeRequested = false;
bool keepRequested = false;
std::function<void()> closeHandler;
std::function<void()> keepHandler;
void (*beforeShowing)() = nullptr;
}  // namespace

void SetBeforeShowing(void (*step)()) { beforeShowing = step; }

void BeforeShowing() {
  if (beforeShowing) beforeShowing();
}

void RequestBreak() { breakRequested = true; }
void RequestClose() { closeRequested = true; }
void RequestKeep() { keepRequested = true; }

void ActOnClose() {
  if (!closeHandler) Halt(255);
  // Called through a copy, since a handler that sets or resets closeHandler would otherwise
  // destroy the function while it runs.
  auto handler = closeHandler;
  handler();
}

void PollDevice(int maxWaitMs) {
  BeforeShowing();
  CurrentDevice().Poll(maxWaitMs);
  if (breakRequested) {
    // Cleared before Halt, which may leave by an exception; a flag still set would halt again at
    // the next poll.
    breakRequested = false;
    Halt(255);
  }
  if (closeRequested) {
    closeRequested = false;
    ActOnClose();
  }
  if (keepRequested) {
    keepRequested = false;
    if (keepHandler) {
      auto handler = keepHandler;
      handler();
    }
  }
}

void ResetPolling() {
  breakRequested = false;
  closeRequested = false;
  keepRequested = false;
  closeHandler = nullptr;
  keepHandler = nullptr;
}

}  // namespace platform

void SetCloseHandler(std::function<void()> handler) { platform::closeHandler = std::move(handler); }
void SetKeepHandler(std::function<void()> handler) { platform::keepHandler = std::move(handler); }
