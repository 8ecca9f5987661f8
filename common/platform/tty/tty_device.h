#pragma once
// The terminal backend (SETUP, ZORDAN): the 80x25 text screen drawn with curses
// in its colours and code page 437 glyphs, keys as DOS codes, the terminal's
// mouse as the mouse driver.
#include <cstdint>
#include <cwchar>
#include <deque>
#include <string>

#include "platform/console.h"
#include "platform/device.h"
#include "platform/idle_waits.h"

namespace platform {

class TtyDevice : public Device {
 public:
  // Takes over the terminal. A terminal smaller than 80x25 (or none at all)
  // ends the program here with one line on standard error and exit code 1,
  // before the program has touched any file.
  TtyDevice();
  ~TtyDevice() override;
  TtyDevice(const TtyDevice&) = delete;
  TtyDevice& operator=(const TtyDevice&) = delete;

  int64_t NowMs() override;
  void Poll(int maxWaitMs) override;
  void SleepUntil(int64_t deadlineMs) override;

  bool EnterGraphics() override { return false; }
  void LeaveGraphics() override {}

  bool PointerPresent() override;
  void SetPointerVisible(bool) override {}  // the terminal draws its own pointer
  void MovePointer(int x, int y) override;
  PointerState Pointer() override { return pointer_; }

  // Gives the terminal back, showing the text screen's last contents on it.
  void Shutdown() override;

 private:
  void Redraw();
  void DrawCell(int row, int column, const TextCell& cell);
  // `foreground` 0..15 or kTerminalDefault, `background` 0..7 or kTerminalDefault.
  short ColourPair(short foreground, short background);
  // Takes in everything the terminal has sent.
  void ReadPendingInput();
  // ReadPendingInput where the terminal does not mark pastes: one burst of input.
  void ReadBurst();
  void DeliverUnread();  // as far as the type-ahead has room
  // After a paste's end mark: the rest of its burst is read and dropped.
  void DropRestOfBurst();
  bool TakenAtOnce(bool isKeyCode, wint_t value);
  // Reading found nothing although the terminal was readable: it has closed.
  void NoticeEndOfInput(bool any);
  void HandleMouseEvent();
  // Waits up to `ms` for input from the terminal, without reading it; true
  // when some may have come.
  bool InputArrives(int ms);
  void TerminalGone();

  bool active_ = false;
  bool mouseTried_ = false;
  bool mousePresent_ = false;
  bool terminalGone_ = false;
  bool heldBack_ = false;        // input left unread while the type-ahead buffer was full
  bool utf8_ = true;             // the terminal's locale takes UTF-8
  bool bracketedPaste_ = false;  // the terminal marks pastes
  bool inPaste_ = false;         // between a paste's start and end marks
  std::string paste_;            // the paste so far, UTF-8
  struct TypedInput {
    bool isKeyCode;
    wint_t value;
  };
  std::deque<TypedInput> unread_;              // a burst's keys the type-ahead had no room for
  int64_t quietMs_ = 0;                        // when the terminal last had nothing waiting
  static constexpr size_t kMostPasted = 4096;  // more than any line; the rest is dropped anyway
  IdleWaits idleWaits_;
  PointerState pointer_;
  // What the terminal shows, to redraw only the cells that changed.
  TextScreen shown_;
  bool shownValid_ = false;
  bool defaultColours_ = false;  // the terminal's own colours can be asked for
  short pairs_[17][9] = {};      // by foreground + 1, background + 1
  short nextPair_ = 1;
};

}  // namespace platform
