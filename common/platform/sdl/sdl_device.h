#pragma once
// The window backend: one SDL window that shows the framebuffer in graphics
// mode and the text screen in text mode, keys as DOS codes, the system pointer
// as the mouse, a real clock. SIGTERM and SIGHUP act as its close button.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/device.h"
#include "platform/idle_waits.h"
#include "platform/text_screen_picture.h"
#include "sdl_presenter.h"
#include "sdl_view.h"

struct SDL_Window;
union SDL_Event;

namespace platform {

// Which program the window is for.
struct SdlWindowRole {
  const char* program;  // in error lines: "Vyx", "SETUP", "ZORDAN"
  const char* title;
  const char* windowClass;  // WM_CLASS, as the desktop entry's StartupWMClass names it
  // The 640x400 text screen alone, the window open from the start; otherwise
  // Vyx's 640x480 picture, the window opened by the first InitGraph.
  bool textScreenOnly;
  // The icon's images as X's _NET_WM_ICON lays them out (width, height, pixels
  // 0xAARRGGBB, for each size); none: the desktop's.
  const uint32_t* icons = nullptr;
  size_t iconsLength = 0;
};
inline constexpr SdlWindowRole kGameWindow{"Vyx", "Vyx", "Vyx", false};

// Its methods by concern: sdl_device.cpp (video, window, modes), sdl_events.cpp
// (input and waits), sdl_present.cpp, sdl_pointer.cpp, sdl_early_errors.cpp
// (console text before the window, the error line kept shown).
class SdlDevice : public Device {
 public:
  explicit SdlDevice(const SdlWindowRole& role = kGameWindow);
  ~SdlDevice() override;
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;

  int64_t NowMs() override;
  void Poll(int maxWaitMs) override;
  void SleepUntil(int64_t deadlineMs) override;
  bool EnterGraphics() override;
  void LeaveGraphics() override;
  bool PointerPresent() override;
  void SetPointerVisible(bool visible) override;
  void MovePointer(int x, int y) override;
  PointerState Pointer() override;
  void TextWritten(std::string_view bytes) override;
  void Shutdown() override;
  // Until a key, a click or the close button (or SIGTERM, SIGHUP), when the window is open.
  void KeepErrorShown() override;
  // Started from a desktop menu, with no terminal to read: an error before the
  // window opened opens it for the error line.
  void ShowEarlyErrorsInAWindow() { earlyErrorsInWindow_ = true; }
  // Text written before the window exists goes to standard output.
  bool ConsoleTextOnStdout() const override { return textOnStdout_; }

 private:
  // Starts SDL's video; a program that cannot have a display ends here with its
  // error line and exit code 1.
  // Without a display, `orEnd` ends the program with its one line; else just false.
  bool StartVideo(bool orEnd = true);
  bool OpenWindow(bool orEnd = true);
  void CloseWindow();
  void ToggleFullscreen();
  // Shows what changed, then takes in input, waiting up to `waitMs` for some.
  void Step(int waitMs);
  // Runs SDL's event pump and handles every event; true when there was one.
  bool TakeEvents();
  // True when the pump must run before waiting: after our own calls to the
  // display, and every few ms (less often after a while without input).
  bool PumpDue();
  // Waits up to `waitMs` for input on the display; true when some may be there.
  bool InputArrives(int waitMs);
  void Handle(const SDL_Event& event);
  // Types SDL's clipboard or selection text (taken over and freed) up to its first line break.
  void Paste(char* text);
  // The window's picture, and where the text screen starts in it.
  sdl_view::Size PictureSize() const;
  int TextTop() const;
  void PresentIfChanged();
  // The desktop's pointer while the mouse driver was never reset (Keyboard mode):
  // shown while it moves, hidden after a while still and in full screen.
  void ShowCursorAsRuled();
  int64_t CursorHideDueMs() const;
  // `waitMs` cut short where the desktop pointer is due to hide, so it hides on time.
  int64_t UntilCursorHides(int64_t waitMs);
  // The picture's place in the renderer's output, and the way between window
  // coordinates (events, warps) and output pixels (they differ on HiDPI screens).
  sdl_view::Rect Picture();
  sdl_view::Point OutputFromWindow(sdl_view::Point point);
  sdl_view::Point WindowFromOutput(sdl_view::Point point);
  sdl_view::Point BetweenWindowAndOutput(sdl_view::Point point, bool toOutput);
  void WarpPointer();

  // The driver's button bits by SDL's button number (1 left, 2 middle, 3 right).
  static constexpr unsigned kDriverButton[4] = {0, 1, 4, 2};

  const SdlWindowRole role_;
  enum class Video { NotStarted, Running, Failed } video_ = Video::NotStarted;
  SDL_Window* window_ = nullptr;
  bool windowFailed_ = false;
  bool earlyErrorsInWindow_ = false;
  bool textOnStdout_ = false;  // the last console text went to standard output
  std::unique_ptr<SdlPresenter> presenter_;
  bool graphics_ = false;
  // What the window shows now; a present is due when any of these differs
  // (in graphics mode: when the frame's changed area is not empty).
  bool shownGraphics_ = false;
  bool stale_ = true;    // nothing shown yet, or the window was exposed or resized
  int connection_ = -1;  // the X display connection, watched while waiting; -1: SDL waits
  bool pumpDue_ = false;
  int64_t lastPumpMs_ = 0;
  int64_t lastInputMs_ = 0;
  IdleWaits idleWaits_;
  bool pointerVisible_ = false;     // as the mouse driver wants it
  bool driverOwnsPointer_ = false;  // the driver was reset: its show and hide rule
  bool cursorShown_ = false;        // what SDL shows now
  int64_t pointerMovedMs_ = INT64_MIN / 2;
  bool warpPending_ = false;  // MovePointer came before the window
  // The pointer in picture pixels, kept across modes and before the window
  // exists; tracked from motion events and warps.
  sdl_view::Point pointer_;
  // Buttons pressed since the pointer was last read: a click whose press and
  // release come in one poll still counts as held once.
  unsigned pressedButtons_ = 0;
  TextScreenPicture textPicture_;
};

}  // namespace platform
