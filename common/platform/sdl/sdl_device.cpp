#include "sdl_device.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/error_line.h"
#include "platform/halt.h"
#include "platform/key_down.h"
#include "platform/keyboard.h"
#include "platform/poll_device.h"
#include "platform/raster.h"
#include "platform/text_screen_picture.h"
#include "platform/utf8.h"
#include "sdl_connection.h"
#include "sdl_keys.h"

namespace platform {
namespace {

using sdl_view::kPictureHeight;
using sdl_view::kPictureWidth;
using sdl_view::Point;

constexpr int64_t kCursorStillMs = 2000;  // the desktop pointer hides after this long still

// The driver's button bits by SDL's button number (1 left, 2 middle, 3 right).
constexpr unsigned kDriverButton[4] = {0, 1, 4, 2};

// A desktop ends its session with SIGTERM (SIGHUP when the terminal goes): taken
// as the close button at the next poll, so the program leaves by its own way out.
volatile std::sig_atomic_t endSignalled = 0;

void NoteEndSignal(int) { endSignalled = 1; }

void CatchEndSignals() {
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a wait on the display ends at once
  for (int signal : {SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

// Set once the X connection has broken: no call may reach the display again.
bool displayLost = false;

// The display went away before any signal came (a logout, the X server ended):
// the program leaves as by its close button (Vyx writes SETUP.GRA), right here,
// for Xlib may not be returned to; the process ends with the exit code that gives,
// and a save's error line on standard error.
[[noreturn]] void LeaveWithoutDisplay() {
  displayLost = true;
  int code = 255;
  try {
    ActOnClose();
  } catch (const HaltRequest& halt) {
    code = halt.code;
  }
  std::fputs(PendingErrorLine().c_str(), stderr);
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);  // no exit handlers: a library's might call the display
}

// SDL falls back to these where there is no display; they show nothing, so they
// serve only a player who names them in SDL_VIDEODRIVER.
bool ShowsNothing(const char* driver) {
  const auto named = [driver](const char* name) { return SDL_strcasecmp(driver, name) == 0; };
  return std::ranges::any_of(std::initializer_list<const char*>{"offscreen", "dummy", "evdev"}, named);
}

bool AskedByName(const char* driver) {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (!asked) return false;
  const std::string list = asked;
  for (size_t start = 0; start <= list.size();) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0) return true;
    start = end + 1;
  }
  return false;
}

// SDL's video drivers that can show a window here, in SDL's order: not the ones
// that show nothing, and Wayland only with a Wayland display (its library would
// complain on standard error). Empty when the player names the drivers.
std::string DriversToTry() {
  if (std::getenv("SDL_VIDEODRIVER")) return "";
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* driver = SDL_GetVideoDriver(i);
    if (ShowsNothing(driver) || (SDL_strcasecmp(driver, "wayland") == 0 && !std::getenv("WAYLAND_DISPLAY")))
      continue;
    list += (list.empty() ? "" : ",") + std::string(driver);
  }
  return list;
}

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

// Why no display could be had, in words for the player.
std::string NoDisplayCause() {
  const char* display = std::getenv("DISPLAY");
  if (!display) display = std::getenv("WAYLAND_DISPLAY");
  if (std::getenv("SDL_VIDEODRIVER")) return SDL_GetError();
  if (!display) return "DISPLAY is not set";
  return std::string("the display ") + display + " cannot be opened";
}
}  // namespace

SdlDevice::SdlDevice(const SdlWindowRole& role) : role_(role), pointer_{PictureSize().w / 2, PictureSize().h / 2} {
  CatchEndSignals();
}

SdlDevice::~SdlDevice() { Shutdown(); }

sdl_view::Size SdlDevice::PictureSize() const {
  return role_.textScreenOnly ? sdl_view::kTextScreenPicture : sdl_view::kGamePicture;
}

int SdlDevice::TextTop() const { return role_.textScreenOnly ? 0 : sdl_view::kTextTop; }

int64_t SdlDevice::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool SdlDevice::StartVideo(bool orEnd) {
  if (video_ == Video::NotStarted) {
    // Ctrl-C keeps its usual effect; SIGTERM and SIGHUP are ours (CatchEndSignals).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL's X driver names the window's WM_CLASS after this, read once at the start.
    setenv("SDL_VIDEO_X11_WMCLASS", role_.windowClass, 1);
    // A present must never wait for the display's refresh: delays keep their length.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Scaled pixels stay sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const std::string drivers = DriversToTry();
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    video_ = Video::Failed;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      if (!ShowsNothing(SDL_GetCurrentVideoDriver()) || AskedByName(SDL_GetCurrentVideoDriver())) {
        video_ = Video::Running;
        WatchForLostDisplay(LeaveWithoutDisplay);
      } else {
        SDL_SetError("only SDL's %s video driver, which shows nothing", SDL_GetCurrentVideoDriver());
      }
    }
    if (video_ == Video::Failed) {
      const std::string cause = NoDisplayCause();
      SDL_Quit();
      // The program cannot go on without a display: its one line, then exit code 1.
      if (orEnd) EndWithError(1, std::string(role_.program) + ": no display: " + cause);
    }
  }
  return video_ == Video::Running;
}

bool SdlDevice::OpenWindow(bool orEnd) {
  if (!StartVideo(orEnd)) return false;
  const sdl_view::Size size = PictureSize();
  int scale = 1;
  SDL_Rect desktop;
  if (SDL_GetDisplayUsableBounds(0, &desktop) == 0) scale = sdl_view::StartScale(desktop.w, desktop.h, size);
  window_ = SDL_CreateWindow(role_.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w * scale,
                             size.h * scale, SDL_WINDOW_RESIZABLE);
  if (window_) presenter_ = MakePresenter(window_, size);
  if (!presenter_) {
    std::fprintf(stderr, "%s: no window: %s\n", role_.program, SDL_GetError());
    CloseWindow();
    windowFailed_ = true;
    return false;
  }
  SDL_SetWindowMinimumSize(window_, size.w / 2, size.h / 2);
  if (role_.icons) {
    // SDL takes one image, the largest (the last); on X all sizes replace it, so
    // that a title bar shows a picture drawn for its size, not one scaled down.
    size_t largest = 0;
    for (size_t at = 0; at + 2 <= role_.iconsLength; at += 2 + size_t{role_.icons[at]} * role_.icons[at + 1])
      largest = at;
    const int side = static_cast<int>(role_.icons[largest]);
    // SDL copies the pixels; the surface only lends them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(role_.icons + largest + 2), side,
                                                           side, 32, side * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon) SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    SetWindowIcons(window_, role_.icons, role_.iconsLength);
  }
  connection_ = DisplayConnection(window_);
  SDL_StartTextInput();
  cursorShown_ = SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
  ShowCursorAsRuled();
  stale_ = true;
  pumpDue_ = true;
  if (warpPending_) WarpPointer();
  return true;
}

void SdlDevice::CloseWindow() {
  presenter_.reset();
  if (window_) SDL_DestroyWindow(window_);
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
  if (role_.textScreenOnly) return false;
  if (!window_ && !OpenWindow()) return false;
  graphics_ = true;
  return true;
}

void SdlDevice::LeaveGraphics() { graphics_ = false; }

void SdlDevice::TextWritten(std::string_view bytes) {
  if (role_.textScreenOnly && !window_ && !windowFailed_) OpenWindow();
  textOnStdout_ = !window_;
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
  if (displayLost) return;  // the close handler's way out, under way
  if (endSignalled) {
    endSignalled = 0;
    RequestClose();
  }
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

void SdlDevice::KeepErrorShown() {
  if (displayLost) return;
  if (!window_ && !windowFailed_ && earlyErrorsInWindow_) OpenWindow(false);
  if (!window_) return;
  graphics_ = false;  // the line is on the text screen
  // Not SDL_WaitEventTimeout: on X it wakes itself through a second display
  // connection, and that request may reach the server after the window has gone.
  for (;;) {
    PresentIfChanged();
    if (endSignalled) return;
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

void SdlDevice::ToggleFullscreen() {
  const bool fullscreen = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  stale_ = true;
  pumpDue_ = true;
  ShowCursorAsRuled();
}

// ---- the picture ----------------------------------------------------------

sdl_view::Rect SdlDevice::Picture() {
  const sdl_view::Size size = PictureSize();
  int width = size.w, height = size.h;
  if (presenter_) presenter_->OutputSize(width, height);
  return sdl_view::PictureRect(width, height, size);
}

// Window points and output pixels differ where the desktop scales (HiDPI).
Point SdlDevice::OutputFromWindow(Point point) { return BetweenWindowAndOutput(point, true); }
Point SdlDevice::WindowFromOutput(Point point) { return BetweenWindowAndOutput(point, false); }

Point SdlDevice::BetweenWindowAndOutput(Point point, bool toOutput) {
  int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  presenter_->OutputSize(width, height);
  if (!toOutput) {
    std::swap(windowWidth, width);
    std::swap(windowHeight, height);
  }
  if (windowWidth <= 0 || windowHeight <= 0) return point;
  return {point.x * width / windowWidth, point.y * height / windowHeight};
}

void SdlDevice::PresentIfChanged() {
  if (!window_) return;
  static const uint8_t kBlackRow[kPictureWidth] = {};
  const sdl_view::Size size = PictureSize();
  const bool whole = stale_ || graphics_ != shownGraphics_;
  const uint8_t* rows[kPictureHeight];
  ScreenArea changed{0, 0, size.w, size.h};
  if (graphics_) {
    if (!whole) changed = Frame().changed;
    if (changed.Empty()) return;
    for (int y = 0; y < kPictureHeight; ++y) rows[y] = Frame().pixels[y];
  } else {
    // Only what differs from the shown text screen goes to the window; the bands
    // above and below stay black.
    const ScreenArea text = textPicture_.Compose(Text(), TextTop(), whole);
    if (!whole) changed = text;
    if (changed.Empty()) return;
    for (int y = 0; y < size.h; ++y) {
      const int row = y - TextTop();
      rows[y] = row >= 0 && row < kTextPixelHeight ? textPicture_.Row(row) : kBlackRow;
    }
  }
  if (!presenter_->Present(rows, changed)) return;
  pumpDue_ = true;  // the present may have read events off the connection
  shownGraphics_ = graphics_;
  if (graphics_) Frame().changed = {};
  if (!graphics_) textPicture_.MarkShown();
  stale_ = false;
}

// ---- the pointer ----------------------------------------------------------

bool SdlDevice::PointerPresent() { return StartVideo() && SDL_GetDefaultCursor() != nullptr; }

void SdlDevice::SetPointerVisible(bool visible) {
  driverOwnsPointer_ = true;
  pointerVisible_ = visible;
  ShowCursorAsRuled();
}

int64_t SdlDevice::CursorHideDueMs() const { return pointerMovedMs_ + kCursorStillMs; }

int64_t SdlDevice::UntilCursorHides(int64_t waitMs) {
  if (!cursorShown_ || driverOwnsPointer_) return waitMs;
  return std::min(waitMs, std::max<int64_t>(CursorHideDueMs() - NowMs(), 0));
}

void SdlDevice::ShowCursorAsRuled() {
  if (video_ != Video::Running) return;
  bool show = pointerVisible_;
  if (!driverOwnsPointer_)
    show = window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) && NowMs() < CursorHideDueMs();
  if (show == cursorShown_) return;
  cursorShown_ = show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
  pumpDue_ = true;
}

void SdlDevice::MovePointer(int x, int y) {
  driverOwnsPointer_ = true;
  pointer_ = sdl_view::PictureFromVirtual({x, y}, graphics_, TextTop());
  if (window_) {
    WarpPointer();
  } else {
    warpPending_ = true;  // done when the window opens
  }
}

void SdlDevice::WarpPointer() {
  const Point target = WindowFromOutput(sdl_view::OutputFromPicture(Picture(), pointer_, PictureSize()));
  SDL_WarpMouseInWindow(window_, target.x, target.y);
  warpPending_ = false;
  pumpDue_ = true;
}

PointerState SdlDevice::Pointer() {
  const Point point = sdl_view::VirtualFromPicture(pointer_, graphics_, TextTop());
  PointerState state{point.x, point.y, pressedButtons_};
  pressedButtons_ = 0;
  if (window_) {
    const uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    for (int button = 1; button <= 3; ++button)
      if (buttons & SDL_BUTTON(button)) state.buttons |= kDriverButton[button];
  }
  return state;
}

}  // namespace platform
