#pragma once
// The one interface a display backend implements (sdl, tty, web, headless).
// Game code never sees it: it calls the DOS-named services, which use the
// current device to show the screen, take input and keep time.
#include <cstdint>
#include <string_view>

namespace platform {

// The pointer as the mouse driver reports it, in its virtual coordinates:
// pixels in graphics mode, 8 units per text cell (the cell's top-left corner) in text mode.
struct PointerState {
  int x = 0;
  int y = 0;
  unsigned buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
};

class Device {
 public:
  virtual ~Device() = default;

  // Milliseconds on the device's clock (real, or virtual under tests).
  virtual int64_t NowMs() = 0;
  // Show what changed on the screen and take in pending input (keys go to the
  // key queue, see keyboard.h). When nothing is pending, may wait up to
  // `maxWaitMs` for input, so that polling loops do not burn a core.
  virtual void Poll(int maxWaitMs) = 0;
  // Returns once NowMs() >= deadlineMs, showing the screen and taking input meanwhile.
  virtual void SleepUntil(int64_t deadlineMs) = 0;

  // Graphics mode: show the framebuffer instead of the text screen.
  // Returns false when no graphics display can be had.
  virtual bool EnterGraphics() = 0;
  virtual void LeaveGraphics() = 0;

  // The pointing device behind the mouse driver.
  virtual bool PointerPresent() = 0;
  virtual void SetPointerVisible(bool visible) = 0;
  virtual void MovePointer(int x, int y) = 0;  // virtual coordinates
  virtual PointerState Pointer() = 0;

  // What Randomize seeds the generator with: the clock on a real device, a
  // fixed value under tests.
  virtual uint64_t ClockSeed();

  // Console text was written (the bytes as written); a backend without a text
  // screen yet may echo it elsewhere (the window backend prints it to stdout).
  virtual void TextWritten(std::string_view) {}
  // A text for a listener (UTF-8), in the order shown; `assertive` when it asks a
  // question that waits for an answer. Only a backend with a screen reader speaks it.
  virtual void Narrate(std::string_view, bool /*assertive*/) {}
  // What the listener's repeat key tells now (UTF-8 lines), handed when it changes.
  virtual void Recap(std::string_view) {}

  // The program ends with an error line (called before Shutdown): a device whose
  // screen goes away at Shutdown (a window) keeps the line shown until the player
  // dismisses it.
  virtual void KeepErrorShown() {}

  // Called once when the program ends, whatever the exit path: restore the
  // terminal or close the window; what the text screen shows should stay readable.
  virtual void Shutdown() = 0;
  // True when the console text went to standard output, which is then the
  // program's screen (an error line there is not repeated where stderr is the same file).
  virtual bool ConsoleTextOnStdout() const { return false; }
};

void SetDevice(Device* device);
Device& CurrentDevice();

// Events a backend raises from Poll/SleepUntil. They take effect at the next
// service call of the program (key read, mouse call, delay), not inside the backend.
void RequestBreak();  // Ctrl-C / Ctrl-Break: ends the program with exit code 255
void RequestClose();  // window close button: runs the program's close handler
void RequestKeep();   // the page hidden: runs the program's keep handler, if any

}  // namespace platform
