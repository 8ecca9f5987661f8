#pragma once
// Word play on the headless backend: one word from a game screen like the
// tournament's, a film of what the screen showed during each wait, and pictures
// to compare it with.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_state.h"
#include "platform/headless/headless_device.h"
#include "platform/raster.h"
#include "words/words.h"

using Screen = std::shared_ptr<const platform::Framebuffer>;

// What the screen showed from `start` to `end` (virtual ms), one entry per wait.
struct Wait {
  int64_t start, end;
  Screen screen;
  bool cursorShown;
};

class FilmDevice : public platform::HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;
  void SleepUntil(int64_t deadlineMs) override;
  std::vector<Wait> waits;

 private:
  Screen last_;
};

struct WordSetup {
  int16_t controlMode = 0;  // Keyboard
  int16_t playersMode = PlayerVsPlayer;
  int16_t currentPlayer = 1;
  std::string secret = "KOLEJ";
  int16_t wordLevel = RandomLetters;
  int16_t computerIq = 0;
};

inline const char* kName1 = "Ala";
inline const char* kName2 = "Olek";

// Inside a run: game state for the setup, graphics started, the game screen drawn,
// the cursor shown (when the mouse is in use) as the tournament leaves it.
void StartWord(const WordSetup& setup);

// A program run on `device` in a scratch game folder with the graphics files and
// `files` (name, bytes) written in: StartWord(setup), then `body`.
using GameFiles = std::vector<std::pair<std::string, std::string>>;
void RunInGame(platform::HeadlessDevice& device, const WordSetup& setup, const std::function<void()>& body,
               const GameFiles& files = {}, uint64_t seed = 1);

// One word played in a scratch game folder. The run stops where the script ends
// while the game still waits for input (no outcome then).
struct WordRun {
  WordRun(const WordSetup& setup, const platform::Script& script, uint64_t seed = 1);
  std::optional<WordOutcome> outcome;
  int64_t endMs = 0;         // virtual time when PlayWord returned or the run stopped
  bool cursorShown = false;  // at that moment
  long mouseCalls = 0;
  bool keysLeft = false;  // keys still in the keyboard buffer
  Screen screen;          // the screen at the end
  std::vector<Wait> waits;
};

// Pixels of `region` in a screen: x1, y1, x2, y2 inclusive.
struct Region {
  int x1, y1, x2, y2;
};
std::vector<uint8_t> Pixels(const platform::Framebuffer& screen, Region region);

inline constexpr Region kMessageBar{10, 260, 424, 280};
// The message bar after ClearMessageBox and `text` in the message style at (20, y).
std::vector<uint8_t> MessageBarPicture(int y, std::string_view text);
// The counter field at (x, y) after ClearCounterField and `text` there.
bool FieldShows(const platform::Framebuffer& screen, int x, int y, std::string_view text);
// Total time of the first unbroken run of waits during which the bar showed `text`
// at (20, y); -1 when it never did.
int64_t ShownMs(const std::vector<Wait>& waits, int y, std::string_view text);
// Index of the first wait that showed it, or -1.
int FirstShown(const std::vector<Wait>& waits, int y, std::string_view text);

// The 30-pixel cell with its corner at (x, y) shows `letter` (16x16, white, at
// (x+8, y+8)) on `background`; a blank letter: nothing but the background.
// A misplaced mark is a disc, so only the letter and a pixel inside the disc count;
// the centre pixel of a red square keeps what lay beneath.
bool CellShows(const platform::Framebuffer& screen, int x, int y, char letter, int background);

inline constexpr int kBlue = 1, kRed = 4, kBrown = 6;
// The entry strip shows the given letter and `letters` (4 characters, '.' blank).
bool StripShows(const platform::Framebuffer& screen, char given, std::string_view letters);
// Row `row` (1 to 5) of the word board shows `word` (5 letters), each on its mark.
bool BoardRowShows(const platform::Framebuffer& screen, int row, std::string_view word,
                   const int (&backgrounds)[5]);

// Clicks on the game screen.
struct Point {
  int x, y;
};
Point LetterButton(char letter);
inline constexpr Point kCofnij{60, 245}, kGotowe{170, 245}, kLosuj{280, 245}, kWyjdz{370, 245};
