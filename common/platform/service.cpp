/*
 * RequestBreak and RequestClose only set flags; Service polls the device first and then acts on
 * them, so the program halts or runs its close handler inside its own service call.
 */
#include "service.h"

#include "device.h"
#include "halt.h"

namespace platform {
namespace {
// Events raised by the backend, acted on at the program's next service call.
bool breakRequested = false;
bool closeRequested = false;
std::function<void()> closeHandler;
void (*beforeShowing)() = nullptr;
}  // namespace

void SetBeforeShowing(void (*step)()) { beforeShowing = step; }

void BeforeShowing() {
  if (beforeShowing) beforeShowing();
}

void RequestBreak() { breakRequested = true; }
void RequestClose() { closeRequested = true; }

void Service(int maxWaitMs) {
  BeforeShowing();
  CurrentDevice().Poll(maxWaitMs);
  if (breakRequested) {
    breakRequested = false;
    Halt(255);
  }
  if (closeRequested) {
    // Cleared first, so a Service call made inside the handler does not run it again.
    closeRequested = false;
    if (!closeHandler) Halt(255);
    // A copy, because the handler may replace or clear closeHandler while it runs.
    auto handler = closeHandler;
    handler();
  }
}

void ResetService() {
  breakRequested = false;
  closeRequested = false;
  closeHandler = nullptr;
}

}  // namespace platform

void SetCloseHandler(std::function<void()> handler) { platform::closeHandler = std::move(handler); }
