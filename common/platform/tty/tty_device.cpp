#include "tty_device.h"

#include <errno.h>  // program_invocation_short_name
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/key_down.h"
#include "platform/keyboard.h"
#include "platform/text_screen_lines.h"
#include "platform/utf8.h"
#include "tty_colours.h"
#include "tty_curses.h"
#include "tty_keys.h"
#include "tty_terminfo.h"

namespace platform {
namespace {

constexpr int kEscDelayMs = 25;  // a lone Esc is told from a key's escape sequence by then
// Input whose parts follow each other this closely is one burst: a paste, or a
// key's escape sequence. Typing leaves 50 ms or more between keys, a key's
// auto-repeat 30 ms.
constexpr int kBurstGapMs = 10;
// A burst dropped after a paste ends after this long, however much more comes.
constexpr int kLongestDropMs = 2000;

// A signal that ends the program arrives here; Poll turns it into a break request.
volatile std::sig_atomic_t breakSignal = 0;
void OnBreakSignal(int) { breakSignal = 1; }
constexpr int kBreakSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousActions[std::size(kBreakSignals)];

void CatchBreakSignals() {
  struct sigaction action {};
  action.sa_handler = OnBreakSignal;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kBreakSignals); ++i) sigaction(kBreakSignals[i], &action, &previousActions[i]);
}

void ReleaseBreakSignals() {
  for (size_t i = 0; i < std::size(kBreakSignals); ++i) sigaction(kBreakSignals[i], &previousActions[i], nullptr);
}

void TakeBreakSignal() {
  if (breakSignal) {
    breakSignal = 0;
    RequestBreak();
  }
}

// The program cannot run here: one line saying why, exit code 1.
[[noreturn]] void Refuse(const char* why) {
  std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why);
  std::exit(1);
}

// Glyphs are drawn as Unicode characters where the terminal's locale is UTF-8;
// elsewhere with the terminal's line-drawing set and ASCII. Typed text is read as
// UTF-8 either way, as terminals send it whatever the locale says; curses, which
// then works in UTF-8, is told to draw lines with the line-drawing set all the same
// (it would send them as Unicode to terminals whose description says so).
bool TerminalTakesUtf8() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return true;
  std::setlocale(LC_CTYPE, "C.UTF-8");
  setenv("NCURSES_NO_UTF8_ACS", "0", 1);
  return false;
}

// A byte's glyph for a terminal without UTF-8: lines, blocks and a few signs from
// the line-drawing set (curses has ASCII for terminals without one), the rest ASCII.
chtype NarrowGlyph(uint8_t code) {
  switch (BoxLineJoins(code)) {
    case kUp | kDown:
      return ACS_VLINE;
    case kLeft | kRight:
      return ACS_HLINE;
    case kDown | kRight:
      return ACS_ULCORNER;
    case kDown | kLeft:
      return ACS_URCORNER;
    case kUp | kRight:
      return ACS_LLCORNER;
    case kUp | kLeft:
      return ACS_LRCORNER;
    case kUp | kDown | kRight:
      return ACS_LTEE;
    case kUp | kDown | kLeft:
      return ACS_RTEE;
    case kUp | kLeft | kRight:
      return ACS_BTEE;
    case kDown | kLeft | kRight:
      return ACS_TTEE;
    case kUp | kDown | kLeft | kRight:
      return ACS_PLUS;
    default:
      break;
  }
  switch (code) {
    case 176:
      return ACS_BOARD;
    case 177:
    case 178:
      return ACS_CKBOARD;
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
      return ACS_BLOCK;
    case 4:
      return ACS_DIAMOND;
    case 16:
    case 26:
      return ACS_RARROW;
    case 17:
    case 27:
      return ACS_LARROW;
    case 24:
    case 30:
      return ACS_UARROW;
    case 25:
    case 31:
      return ACS_DARROW;
    case 156:
      return ACS_STERLING;
    case 227:
      return ACS_PI;
    case 241:
      return ACS_PLMINUS;
    case 242:
      return ACS_GEQUAL;
    case 243:
      return ACS_LEQUAL;
    case 248:
      return ACS_DEGREE;
    case 249:
    case 250:
      return ACS_BULLET;
    default:
      return static_cast<unsigned char>(Cp437ToAscii(code));
  }
}

// Whether the terminal keeps the program's screen apart from the shell's
// (and so takes the program's screen away at the end).
bool HasAlternateScreen() { return TerminfoString("rmcup") != nullptr; }

// Bracketed paste: the terminal marks a paste's start and end, so that a paste is
// told from typing. Where the terminal description has all four strings.
constexpr int kPasteStartKey = KEY_MAX + 1, kPasteEndKey = KEY_MAX + 2;

bool UseBracketedPaste() {
  const char* on = TerminfoString("BE");
  const char* start = TerminfoString("PS");
  const char* end = TerminfoString("PE");
  if (!on || !TerminfoString("BD") || !start || !end) return false;
  if (define_key(start, kPasteStartKey) != OK || define_key(end, kPasteEndKey) != OK) return false;
  putp(on);
  std::fflush(stdout);
  return true;
}

// Moves the terminal's cursor, after curses has ended.
void PlaceCursor(int row, int column) {
  if (const char* move = TerminfoString("cup")) putp(tiparm(move, row, column));
  std::fflush(stdout);
}

}  // namespace

TtyDevice::TtyDevice() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) Refuse("standard input and output must be a terminal.");
  utf8_ = TerminalTakesUtf8();
  if (const char* problem = ScreenTerminalProblem()) Refuse(problem);
  if (!newterm(nullptr, stdout, stdin)) Refuse("this terminal type (TERM) is not known.");
  active_ = true;
  int rows = 0, columns = 0;
  getmaxyx(stdscr, rows, columns);
  if (rows < kTextRows || columns < kTextColumns) {
    endwin();
    active_ = false;
    char line[128];
    std::snprintf(line, sizeof line, "the terminal must be at least %dx%d (it is %dx%d).", kTextColumns, kTextRows,
                  columns, rows);
    Refuse(line);
  }
  // Raw: Ctrl-C, Ctrl-S, Ctrl-Z ... arrive as keys. No newline translation:
  // Enter is CR.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscDelayMs);
  curs_set(1);
  if (has_colors()) {
    start_color();
    defaultColours_ = use_default_colors() == OK;
  }
  bracketedPaste_ = UseBracketedPaste();
  CatchBreakSignals();
  clear();
}

TtyDevice::~TtyDevice() { Shutdown(); }

int64_t TtyDevice::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TtyDevice::Poll(int maxWaitMs) {
  if (!active_) return;
  Redraw();
  if (heldBack_ && !TypeAheadFull()) ReadPendingInput();
  // Every input of a terminal (keys, mouse reports, a resize, a signal) ends the
  // wait at once, so a run of empty polls may wait longer and longer.
  if (InputArrives(idleWaits_.Next(maxWaitMs))) {
    idleWaits_.Reset();
    ReadPendingInput();
    Redraw();
  }
  TakeBreakSignal();
}

void TtyDevice::SleepUntil(int64_t deadlineMs) {
  if (!active_) return;
  idleWaits_.Reset();
  Redraw();
  // Keys typed meanwhile go to the key queue, as typed-ahead keys do.
  for (int64_t left; (left = deadlineMs - NowMs()) > 0;) {
    if (InputArrives(static_cast<int>(std::min<int64_t>(left, 1000)))) ReadPendingInput();
    Redraw();
  }
  TakeBreakSignal();
}

// curses keeps no input of its own between calls unless the type-ahead buffer
// was full (heldBack_): otherwise the terminal's descriptor alone says whether more came.
bool TtyDevice::InputArrives(int ms) {
  // Gone, or what came cannot be taken yet: only time passes.
  if (terminalGone_ || (heldBack_ && TypeAheadFull())) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return false;
  }
  pollfd input{STDIN_FILENO, POLLIN, 0};
  const int64_t start = NowMs();
  const int ready = poll(&input, 1, ms);
  // Nothing waited when the wait began: what comes now is new.
  if (ready == 0 || NowMs() > start) quietMs_ = NowMs();
  if (ready == 0) return false;
  if (ready < 0) return true;  // a signal: a resize for curses to report, or a break
  if (input.revents & (POLLHUP | POLLERR | POLLNVAL)) {
    TerminalGone();
    return false;
  }
  return true;
}

void TtyDevice::TerminalGone() {
  // Nobody is left to answer the program: it ends as on Ctrl-Break.
  terminalGone_ = true;
  RequestBreak();
}

// Takes in input while the type-ahead buffer has room; the rest waits in the
// terminal's own input queue (a paste reaches the program whole, key by key).
void TtyDevice::ReadPendingInput() {
  if (terminalGone_) return;
  if (!bracketedPaste_) {
    ReadBurst();
    return;
  }
  bool any = false;
  timeout(0);
  wint_t value = 0;
  heldBack_ = false;
  // A paste is read to its end whatever room the type-ahead has: it is taken as one.
  for (int status; !(heldBack_ = TypeAheadFull() && !inPaste_) && (status = get_wch(&value)) != ERR;) {
    any = true;
    const bool isKeyCode = status == KEY_CODE_YES;
    if (isKeyCode && (value == kPasteStartKey || value == kPasteEndKey)) {
      inPaste_ = value == kPasteStartKey;
      if (!inPaste_) {
        PushPaste(paste_);
        // Whatever follows in the same burst came with the paste, even after an end
        // mark the pasted text held itself: dropped with the rest of the paste.
        DropRestOfBurst();
      }
      paste_.clear();
      continue;
    }
    if (inPaste_) {
      if (!isKeyCode && paste_.size() < kMostPasted) AppendUtf8(paste_, value);
      continue;
    }
    if (!TakenAtOnce(isKeyCode, value)) DeliverKeyDown(TranslateTerminalKey(isKeyCode, value));
  }
  NoticeEndOfInput(any);
}

// Mouse reports and resizes act at once; false for keys.
bool TtyDevice::TakenAtOnce(bool isKeyCode, wint_t value) {
  if (isKeyCode && value == KEY_MOUSE) {
    HandleMouseEvent();
    return true;
  }
  if (isKeyCode && value == KEY_RESIZE) {
    clear();
    shownValid_ = false;
    return true;
  }
  return false;
}

void TtyDevice::NoticeEndOfInput(bool any) {
  // Readable but nothing came: the terminal has closed (end of file).
  int waiting = 0;
  if (!any && !heldBack_ && ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting == 0 && InputArrives(0))
    TerminalGone();
}

void TtyDevice::DropRestOfBurst() {
  wint_t value = 0;
  const int64_t until = NowMs() + kLongestDropMs;
  do {
    while (get_wch(&value) != ERR) {
    }
  } while (NowMs() < until && InputArrives(kBurstGapMs));
}

// Without bracketed paste a paste is told by its speed: a burst that came while the
// program waited for input and holds a line break and printable text is a paste,
// typed up to its first line break, the rest dropped. Any other burst is keys; those
// the type-ahead has no room for wait here for the program to read some.
void TtyDevice::ReadBurst() {
  DeliverUnread();
  heldBack_ = !unread_.empty();
  if (heldBack_) return;
  const bool fresh = NowMs() - quietMs_ <= kBurstGapMs;
  timeout(0);
  std::vector<TypedInput> burst;
  bool any = false, lineBreak = false, text = false;
  do {
    wint_t value = 0;
    for (int status; burst.size() < kMostPasted && (status = get_wch(&value)) != ERR;) {
      any = true;
      const bool isKeyCode = status == KEY_CODE_YES;
      if (TakenAtOnce(isKeyCode, value)) continue;
      const bool breaks = isKeyCode ? value == KEY_ENTER : value == L'\r' || value == L'\n';
      lineBreak = lineBreak || breaks;
      text = text || (!isKeyCode && !breaks && value >= L' ');
      burst.push_back({isKeyCode, value});
    }
  } while (burst.size() < kMostPasted && InputArrives(kBurstGapMs));
  if (fresh && lineBreak && text) {
    std::string pasted;
    for (const TypedInput& input : burst) {
      if (input.isKeyCode && input.value == KEY_ENTER) break;
      if (!input.isKeyCode) AppendUtf8(pasted, input.value);
    }
    PushPaste(pasted);
  } else {
    unread_.assign(burst.begin(), burst.end());
    DeliverUnread();
  }
  heldBack_ = !unread_.empty();
  NoticeEndOfInput(any);
}

void TtyDevice::DeliverUnread() {
  for (; !unread_.empty() && !TypeAheadFull(); unread_.pop_front())
    DeliverKeyDown(TranslateTerminalKey(unread_.front().isKeyCode, unread_.front().value));
}

bool TtyDevice::PointerPresent() {
  // The terminal's mouse reporting is switched on only for a program that asks
  // for the mouse; the others leave the terminal's own text selection alone.
  if (!mouseTried_ && active_) {
    mouseTried_ = true;
    mousePresent_ = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0;
    mouseinterval(0);  // presses and releases as they come, no clicks made of them
  }
  return mousePresent_;
}

void TtyDevice::MovePointer(int x, int y) {
  // The terminal's pointer cannot be moved; the driver's idea of it can.
  pointer_.x = x;
  pointer_.y = y;
}

void TtyDevice::HandleMouseEvent() {
  MEVENT event;
  if (getmouse(&event) != OK) return;
  pointer_.x = 8 * std::clamp(event.x, 0, kTextColumns - 1);
  pointer_.y = 8 * std::clamp(event.y, 0, kTextRows - 1);
  constexpr struct {
    mmask_t pressed, released;
    unsigned bit;
  } kButtons[] = {{BUTTON1_PRESSED, BUTTON1_RELEASED, 1u},
                  {BUTTON3_PRESSED, BUTTON3_RELEASED, 2u},
                  {BUTTON2_PRESSED, BUTTON2_RELEASED, 4u}};
  for (const auto& button : kButtons) {
    if (event.bstate & button.pressed) pointer_.buttons |= button.bit;
    if (event.bstate & button.released) pointer_.buttons &= ~button.bit;
  }
}

void TtyDevice::Redraw() {
  const TextScreen& text = Text();
  if (shownValid_ && text.version == shown_.version) return;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < kTextColumns; ++column) {
      const TextCell& cell = text.cells[row][column];
      const TextCell& old = shown_.cells[row][column];
      if (!shownValid_ || cell.ch != old.ch || cell.attr != old.attr || cell.startColours != old.startColours)
        DrawCell(row, column, cell);
    }
  }
  shown_ = text;
  shownValid_ = true;
  move(std::clamp(text.cursorY, 0, kTextRows - 1), std::clamp(text.cursorX, 0, kTextColumns - 1));
  refresh();
}

void TtyDevice::DrawCell(int row, int column, const TextCell& cell) {
  const TerminalStyle style = StyleForCell(cell, has_colors() ? COLORS : 0, defaultColours_);
  attr_t attributes = A_NORMAL;
  if (style.bold) attributes |= A_BOLD;
  if (style.reverse) attributes |= A_REVERSE;
  const short pair = has_colors() ? ColourPair(style.foreground, style.background) : 0;
  // Every byte is drawn as its glyph; none reaches the terminal as a control.
  if (!utf8_) {
    mvaddch(row, column, NarrowGlyph(cell.ch) | attributes | COLOR_PAIR(pair));
    return;
  }
  wchar_t glyph[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), L'\0'};
  if (wcwidth(glyph[0]) != 1) glyph[0] = L'?';
  cchar_t drawn;
  setcchar(&drawn, glyph, attributes, pair, nullptr);
  mvadd_wch(row, column, &drawn);  // the bottom-right cell is drawn although this reports ERR
}

short TtyDevice::ColourPair(short foreground, short background) {
  short& pair = pairs_[foreground - kTerminalDefault][background - kTerminalDefault];
  if (pair == 0 && nextPair_ < COLOR_PAIRS && init_pair(nextPair_, foreground, background) == OK)
    pair = nextPair_++;
  return pair;
}

void TtyDevice::Shutdown() {
  if (!active_) return;
  if (!terminalGone_) Redraw();  // what the program wrote last, its closing text too
  active_ = false;
  if (mousePresent_) mousemask(0, nullptr);
  if (bracketedPaste_) putp(TerminfoString("BD"));
  const bool alternateScreen = HasAlternateScreen();
  endwin();
  ReleaseBreakSignals();
  if (alternateScreen) {
    // The program's screen went away with the alternate screen: print what it
    // left, so that it stays readable in the terminal.
    std::fputs(TextScreenLines(Text(), !utf8_).c_str(), stdout);
    std::fflush(stdout);
  } else {
    // The screen stays; what follows goes where the program's cursor was.
    PlaceCursor(Text().cursorY, Text().cursorX);
  }
}

}  // namespace platform
