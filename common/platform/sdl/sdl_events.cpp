// The window backend's input and waits, and its events.
//
// A program polls the keyboard in tight loops, a thousand times a second. On X
// each such poll costs one wait on the display connection; SDL's event pump
// runs only when input came, after our own calls to the display, or every few
// ms for what arrives elsewhere (input methods). SDL_WaitEventTimeout pumps
// twice per call, which makes such a loop cost two to three times as much.

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

#include "platform/key_down.h"
#include "platform/keyboard.h"
#include "platform/poll_device.h"
#include "sdl_device.h"
#include "sdl_keys.h"
#include "sdl_signals.h"

namespace platform {

bool SdlDevice::TakeEvents() {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    Handle(event);
    any = true;
  }
  lastPumpMs_ = NowMs();
  if (any) lastInputMs_ = lastPumpMs_;
  pumpDue_ = false;
  return any;
}

bool SdlDevice::PumpDue() {
  // Often while input comes (an input method's text follows its key by a few ms), rarely when idle.
  constexpr int64_t kBusyIntervalMs = 10, kIdleIntervalMs = 100, kBusyForMs = 500;
  const int64_t now = NowMs();
  const int64_t interval = now - lastInputMs_ < kBusyForMs ? kBusyIntervalMs : kIdleIntervalMs;
  return connection_ >= 0 && (pumpDue_ || now - lastPumpMs_ >= interval);
}

bool SdlDevice::InputArrives(int waitMs) {
  if (connection_ < 0) return SDL_WaitEventTimeout(nullptr, waitMs) != 0;  // leaves the event queued
  pollfd connection{connection_, POLLIN, 0};
  return poll(&connection, 1, waitMs) > 0;
}

void SdlDevice::Step(int waitMs) {
  if (sdl_signals::DisplayLost()) return;  // the close handler's way out, under way
  if (sdl_signals::TakeEndSignal()) RequestClose();
  if (role_.textScreenOnly && !window_ && !windowFailed_) OpenWindow();
  if (!window_) {
    if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    return;
  }
  ShowCursorAsRuled();
  PresentIfChanged();
  if (!PumpDue() && !InputArrives(waitMs)) return;
  if (TakeEvents()) idleWaits_.Reset();
  PresentIfChanged();
}

void SdlDevice::Poll(int maxWaitMs) {
  Step(static_cast<int>(UntilCursorHides(idleWaits_.Next(std::max(maxWaitMs, 0)))));
}

void SdlDevice::SleepUntil(int64_t deadlineMs) {
  idleWaits_.Reset();
  do {
    Step(static_cast<int>(std::clamp<int64_t>(UntilCursorHides(deadlineMs - NowMs()), 0, INT_MAX)));
  } while (NowMs() < deadlineMs);
}

void SdlDevice::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      RequestClose();
      break;
    case SDL_KEYDOWN: {
      const auto& keysym = event.key.keysym;
      if (role_.textScreenOnly && sdl_keys::PasteChord(keysym.sym, keysym.mod)) {
        Paste(SDL_GetClipboardText());
        break;
      }
      if (DeliverKeyDown(sdl_keys::TranslateKeyDown(keysym.scancode, keysym.sym, keysym.mod)) && !event.key.repeat)
        ToggleFullscreen();
      break;
    }
    case SDL_TEXTINPUT:
      for (char code : sdl_keys::TranslateText(event.text.text)) PushKey(static_cast<uint8_t>(code));
      break;
    case SDL_MOUSEMOTION:
      pointer_ = sdl_view::PictureFromOutput(Picture(), OutputFromWindow({event.motion.x, event.motion.y}),
                                             PictureSize());
      pointerMovedMs_ = NowMs();
      ShowCursorAsRuled();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button >= 1 && event.button.button <= 3)
        pressedButtons_ |= kDriverButton[event.button.button];
      // The middle button pastes the selection, as in a terminal.
      if (role_.textScreenOnly && event.button.button == SDL_BUTTON_MIDDLE) Paste(SDL_GetPrimarySelectionText());
      [[fallthrough]];
    case SDL_MOUSEBUTTONUP:
      pointer_ = sdl_view::PictureFromOutput(Picture(), OutputFromWindow({event.button.x, event.button.y}),
                                             PictureSize());
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED)
        stale_ = true;
      break;
    default:
      break;
  }
}

void SdlDevice::Paste(char* text) {
  if (text) PushPaste(text);
  SDL_free(text);
}

}  // namespace platform
