#include "sdl_device.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/fonts.h"
#include "platform/keyboard.h"
#include "platform/raster.h"
#include "platform/utf8.h"
#include "sdl_connection.h"
#include "sdl_keys.h"

namespace platform {
namespace {

using sdl_view::kPictureHeight;
using sdl_view::kPictureWidth;
using sdl_view::Point;

constexpr uint32_t kOpaque = 0xFF000000;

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

SdlDevice::~SdlDevice() { Shutdown(); }

int64_t SdlDevice::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool SdlDevice::StartVideo() {
  if (video_ == Video::NotStarted) {
    // Interrupt and terminate signals keep their usual effect on the process.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A present must never wait for the display's refresh: delays keep their length.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Scaled pixels stay sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    video_ = SDL_Init(SDL_INIT_VIDEO) == 0 ? Video::Running : Video::Failed;
    if (video_ == Video::Failed) std::fprintf(stderr, "Vyx: no display: %s\n", SDL_GetError());
  }
  return video_ == Video::Running;
}

bool SdlDevice::OpenWindow() {
  if (!StartVideo()) return false;
  int scale = 1;
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) == 0) scale = sdl_view::StartScale(desktop.w, desktop.h);
  window_ = SDL_CreateWindow("Vyx", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kPictureWidth * scale, kPictureHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kPictureWidth, kPictureHeight);
  if (!texture_) {
    std::fprintf(stderr, "Vyx: no window: %s\n", SDL_GetError());
    CloseWindow();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kPictureWidth / 2, kPictureHeight / 2);
  connection_ = DisplayConnection(window_);
  SDL_StartTextInput();
  SDL_ShowCursor(pointerVisible_ ? SDL_ENABLE : SDL_DISABLE);
  stale_ = true;
  pumpDue_ = true;
  if (warpPending_) WarpPointer();
  return true;
}

void SdlDevice::CloseWindow() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  connection_ = -1;
}

void SdlDevice::Shutdown() {
  CloseWindow();
  if (video_ != Video::NotStarted) SDL_Quit();
  video_ = Video::NotStarted;
  graphics_ = false;
}

bool SdlDevice::EnterGraphics() {
  if (!window_ && !OpenWindow()) return false;
  graphics_ = true;
  return true;
}

void SdlDevice::LeaveGraphics() { graphics_ = false; }

void SdlDevice::TextWritten(std::string_view bytes) {
  textOnTerminal_ = !window_ && isatty(STDOUT_FILENO);
  if (window_) return;  // the window shows the text screen
  const std::string text = TerminalText(bytes);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// ---- events and waiting ---------------------------------------------------
//
// A program polls the keyboard in tight loops, a thousand times a second. On X
// each such poll costs one wait on the display connection; SDL's event pump
// runs only when input came, after our own calls to the display, or every few
// ms for what arrives elsewhere (input methods). SDL_WaitEventTimeout pumps
// twice per call, which makes such a loop cost two to three times as much.

bool SdlDevice::TakeEvents() {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    Handle(event);
    any = true;
  }
  lastPumpMs_ = NowMs();
  pumpDue_ = false;
  return any;
}

bool SdlDevice::PumpDue() {
  constexpr int64_t kPumpIntervalMs = 10;
  return connection_ >= 0 && (pumpDue_ || NowMs() - lastPumpMs_ >= kPumpIntervalMs);
}

bool SdlDevice::InputArrives(int waitMs) {
  if (connection_ < 0) return SDL_WaitEventTimeout(nullptr, waitMs) != 0;  // leaves the event queued
  pollfd connection{connection_, POLLIN, 0};
  return poll(&connection, 1, waitMs) > 0;
}

void SdlDevice::Step(int waitMs) {
  if (!window_) {
    if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    return;
  }
  PresentIfChanged();
  if (!PumpDue() && !InputArrives(waitMs)) return;
  TakeEvents();
  PresentIfChanged();
}

void SdlDevice::Poll(int maxWaitMs) { Step(std::max(maxWaitMs, 0)); }

void SdlDevice::SleepUntil(int64_t deadlineMs) {
  do {
    Step(static_cast<int>(std::clamp<int64_t>(deadlineMs - NowMs(), 0, INT_MAX)));
  } while (NowMs() < deadlineMs);
}

void SdlDevice::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      RequestClose();
      break;
    case SDL_KEYDOWN: {
      const auto& keysym = event.key.keysym;
      const auto key = sdl_keys::TranslateKeyDown(keysym.scancode, keysym.sym, keysym.mod);
      switch (key.kind) {
        case sdl_keys::KeyDown::Key: PushKey(key.code); break;
        case sdl_keys::KeyDown::Extended: PushExtendedKey(key.code); break;
        case sdl_keys::KeyDown::Break: RequestBreak(); break;
        case sdl_keys::KeyDown::ToggleFullscreen:
          if (!event.key.repeat) ToggleFullscreen();
          break;
        case sdl_keys::KeyDown::None: break;
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (char code : sdl_keys::TranslateText(event.text.text)) PushKey(static_cast<uint8_t>(code));
      break;
    case SDL_MOUSEMOTION:
      pointer_ = sdl_view::PictureFromOutput(Picture(), OutputFromWindow({event.motion.x, event.motion.y}));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      pointer_ = sdl_view::PictureFromOutput(Picture(), OutputFromWindow({event.button.x, event.button.y}));
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED)
        stale_ = true;
      break;
    default:
      break;
  }
}

void SdlDevice::ToggleFullscreen() {
  const bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stale_ = true;
  pumpDue_ = true;
}

// ---- the picture ----------------------------------------------------------

sdl_view::Rect SdlDevice::Picture() {
  int width = kPictureWidth, height = kPictureHeight;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &width, &height);
  return sdl_view::PictureRect(width, height);
}

// Window points and renderer output pixels differ where the desktop scales (HiDPI).
Point SdlDevice::OutputFromWindow(Point point) { return BetweenWindowAndOutput(point, true); }
Point SdlDevice::WindowFromOutput(Point point) { return BetweenWindowAndOutput(point, false); }

Point SdlDevice::BetweenWindowAndOutput(Point point, bool toOutput) {
  int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  if (!toOutput) {
    std::swap(windowWidth, width);
    std::swap(windowHeight, height);
  }
  if (windowWidth <= 0 || windowHeight <= 0) return point;
  return {point.x * width / windowWidth, point.y * height / windowHeight};
}

void SdlDevice::PresentIfChanged() {
  if (!window_) return;
  const bool changed = stale_ || graphics_ != shownGraphics_ ||
                       (graphics_ ? Frame().version != shownFrameVersion_
                                  : Text().version != shownTextVersion_);
  if (changed) Present();
}

void SdlDevice::Present() {
  uint32_t colours[16];
  for (int i = 0; i < 16; ++i) colours[i] = kOpaque | kPalette[i];
  const uint8_t* rows = &Frame().pixels[0][0];
  int top = 0, height = kPictureHeight;
  if (!graphics_) {
    textPixels_.resize(kTextPixelWidth * kTextPixelHeight);
    RenderTextScreen(Text(), textPixels_.data(), true);
    rows = textPixels_.data();
    top = sdl_view::kTextTop;
    height = kTextPixelHeight;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < kPictureHeight; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    if (y < top || y >= top + height) {
      std::fill(out, out + kPictureWidth, kOpaque | kPalette[0]);
      continue;
    }
    const uint8_t* in = rows + (y - top) * kPictureWidth;
    for (int x = 0; x < kPictureWidth; ++x) out[x] = colours[in[x] & 15];
  }
  SDL_UnlockTexture(texture_);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const auto rect = Picture();
  const SDL_Rect target{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
  pumpDue_ = true;  // the present may have read events off the connection
  shownGraphics_ = graphics_;
  shownFrameVersion_ = Frame().version;
  shownTextVersion_ = Text().version;
  stale_ = false;
}

// ---- the pointer ----------------------------------------------------------

bool SdlDevice::PointerPresent() { return StartVideo() && SDL_GetDefaultCursor() != nullptr; }

void SdlDevice::SetPointerVisible(bool visible) {
  if (visible == pointerVisible_) return;
  pointerVisible_ = visible;
  if (video_ == Video::Running) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  pumpDue_ = true;
}

void SdlDevice::MovePointer(int x, int y) {
  pointer_ = sdl_view::PictureFromVirtual({x, y}, graphics_);
  if (window_) {
    WarpPointer();
  } else {
    warpPending_ = true;  // done when the window opens
  }
}

void SdlDevice::WarpPointer() {
  const Point target = WindowFromOutput(sdl_view::OutputFromPicture(Picture(), pointer_));
  SDL_WarpMouseInWindow(window_, target.x, target.y);
  warpPending_ = false;
  pumpDue_ = true;
}

PointerState SdlDevice::Pointer() {
  const Point point = sdl_view::VirtualFromPicture(pointer_, graphics_);
  PointerState state{point.x, point.y, 0};
  if (window_) {
    const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    if (buttons & SDL_BUTTON_LMASK) state.buttons |= 1;
    if (buttons & SDL_BUTTON_RMASK) state.buttons |= 2;
    if (buttons & SDL_BUTTON_MMASK) state.buttons |= 4;
  }
  return state;
}

}  // namespace platform
