// What the window backend shows outside the window: console text written before
// the window exists goes to standard output, and an error line that ends the
// program stays shown in the window (opened for it when the program was started
// from a desktop menu) until a key, a click or the close button.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/cp437.h"
#include "platform/utf8.h"
#include "sdl_device.h"
#include "sdl_signals.h"

namespace platform {
namespace {

// Console bytes as a terminal shows them: CR LF as a line break, BS and BEL
// as they act, every other byte as its code page 437 glyph in UTF-8.
std::string TerminalText(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    if (byte == '\r' || byte == '\n' || byte == '\b' || byte == '\a') {
      out.push_back(static_cast<char>(byte));
      continue;
    }
    AppendUtf8(out, byte == 0 ? U' ' : Cp437ToUnicode(byte));
  }
  return out;
}

}  // namespace

void SdlDevice::TextWritten(std::string_view bytes) {
  if (role_.textScreenOnly && !window_ && !windowFailed_) OpenWindow();
  textOnStdout_ = !window_;
  if (window_) return;  // the window shows the text screen
  const std::string text = TerminalText(bytes);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void SdlDevice::KeepErrorShown() {
  if (sdl_signals::DisplayLost()) return;
  if (!window_ && !windowFailed_ && earlyErrorsInWindow_) OpenWindow(false);
  if (!window_) return;
  graphics_ = false;  // the line is on the text screen
  // Not SDL_WaitEventTimeout: on X it wakes itself through a second display
  // connection, and that request may reach the server after the window has gone.
  for (;;) {
    PresentIfChanged();
    if (sdl_signals::EndSignalled()) return;
    InputArrives(100);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if ((event.type == SDL_KEYDOWN && !event.key.repeat) || event.type == SDL_MOUSEBUTTONDOWN ||
          event.type == SDL_QUIT)
        return;
      if (event.type == SDL_WINDOWEVENT) Handle(event);
    }
  }
}

}  // namespace platform
