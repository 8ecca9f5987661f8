/*
 * Plays one word on a headless device and gives tests pictures to compare its screens with.
 * WordRun hands a FilmDevice to RunInGame, which makes a scratch folder, sets the game up with
 * StartWord and then lets PlayWord run, while SleepUntil stores the screen for each wait. The
 * matching functions draw what they expect with the game's own drawing calls in a separate run, or
 * test pixels one by one against letters made that way. Those pictures and letters stay in
 * function statics and are reused for the rest of the process.
 */
#include "word_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>

#include "headless_run.h"
#include "mouse.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "player_fields.h"
#include "screen/screen.h"
#include "test_folder.h"

namespace {

// A new Framebuffer, so a stored picture stays as it was when the game draws on.
Screen CopyOfScreen() { return std::make_shared<platform::Framebuffer>(platform::Frame()); }

// Draws in a program run of its own and hands back the screen.
Screen Drawn(const std::function<void()>& draw) {
  TestFolder folder(kGraphicsFiles);
  platform::HeadlessDevice device;
  Screen screen;
  RunHeadless(device, [&] {
    int16_t driver = 0, mode = 0;
    InitGraph(driver, mode, "");
    draw();
    screen = CopyOfScreen();
  });
  return screen;
}

using GlyphMask = std::array<std::array<bool, 16>, 16>;

// The letters in the letter style, as the graphics services draw them.
const GlyphMask& Glyph(char letter) {
  static std::map<char, GlyphMask> glyphs;
  // The first call draws the whole alphabet in one run; later calls just look letters up.
  if (glyphs.empty()) {
    const Screen screen = Drawn([] {
      SetLetterStyle();
      // A step of 20 pixels keeps the 16-pixel masks apart: C is drawn at x = 40 and read back
      // from 40 to 55.
      for (char c = 'A'; c <= 'Z'; ++c) OutTextXY(20 * (c - 'A'), 0, std::string_view(&c, 1));
    });
    for (char c = 'A'; c <= 'Z'; ++c)
      for (int dy = 0; dy < 16; ++dy)
        for (int dx = 0; dx < 16; ++dx) glyphs[c][dy][dx] = screen->pixels[dy][20 * (c - 'A') + dx] == 15;
  }
  // Throws std::out_of_range for anything but A to Z, so callers must sort out blanks first.
  return glyphs.at(letter);
}

}  // namespace

void FilmDevice::SleepUntil(int64_t deadlineMs) {
  // A deadline already reached adds no entry, so each recorded wait has a length above zero.
  if (deadlineMs > NowMs()) {
    // While the frame's version is unchanged, successive waits share one copy.
    if (!last_ || last_->version != platform::Frame().version) last_ = CopyOfScreen();
    waits.push_back({NowMs(), deadlineMs, last_, PointerVisible()});
  }
  HeadlessDevice::SleepUntil(deadlineMs);
}

void StartWord(const WordSetup& setup) {
  // Drops whatever an earlier run in the same process left in the global state.
  game = GameState{};
  game.controlMode = setup.controlMode;
  game.playersMode = setup.playersMode;
  game.wordLevel = setup.wordLevel;
  game.computerIq = setup.computerIq;
  game.playerName1.Assign(kName1);
  game.playerName2.Assign(setup.playersMode == PlayerVsComputer ? "Komputer" : kName2);
  game.currentPlayer = setup.currentPlayer;
  game.currentName.Assign(PlayerName(setup.currentPlayer));
  game.redBalls1 = game.redBalls2 = 3;
  // Takes exactly five characters and no terminator, so the secret must have at least five.
  std::copy_n(setup.secret.begin(), 5, game.secretWord);
  game.rowY = 28;
  if (UsesMouse(game.controlMode)) MouseReset();
  InitGraph(game.graphDriver, game.graphMode, "");
  DrawGameScreen();
  if (UsesMouse(game.controlMode)) MouseShow();
}

void RunInGame(platform::HeadlessDevice& device, const WordSetup& setup, const std::function<void()>& body,
               const GameFiles& files, uint64_t seed) {
  TestFolder folder(kGraphicsFiles);
  for (const auto& [name, bytes] : files) folder.WriteFile(name, bytes);
  const RunResult result = RunHeadless(
      device,
      [&] {
        StartWord(setup);
        body();
      },
      seed);
  // An EXPECT, so a failed run is reported and the caller still gets what was gathered.
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
}

WordRun::WordRun(const WordSetup& setup, const platform::Script& script, uint64_t seed) {
  FilmDevice device(script);
  device.SetIdleBudgetMs(100);
  RunInGame(
      device, setup,
      [&] {
        // Caught inside the body so that the lines below still read the device and the screen;
        // `outcome` then stays empty.
        try {
          outcome = PlayWord();
        } catch (const platform::ScriptExhausted&) {
        }
        endMs = device.NowMs();
        cursorShown = device.PointerVisible();
        mouseCalls = platform::MouseDriverCalls();
        keysLeft = platform::KeyWaiting();
        screen = CopyOfScreen();
      },
      {}, seed);
  // The device dies with this constructor; the screens live on through their shared pointers.
  waits = std::move(device.waits);
}

// Row by row with both edges included: kMessageBar gives 415 x 21 = 8715 values.
std::vector<uint8_t> Pixels(const platform::Framebuffer& screen, Region r) {
  std::vector<uint8_t> pixels;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) pixels.push_back(screen.pixels[y][x]);
  return pixels;
}

namespace {
// Pixels of `region` after `draw`, in a run of its own; kept by `key`.
const std::vector<uint8_t>& DrawnPicture(const std::string& key, Region region,
                                         const std::function<void()>& draw) {
  // The key alone decides whether a picture is reused, so it must name everything that changes the
  // drawing or the region.
  static std::map<std::string, std::vector<uint8_t>> pictures;
  if (!pictures.contains(key)) pictures[key] = Pixels(*Drawn(draw), region);
  return pictures[key];
}
}  // namespace

std::vector<uint8_t> MessageBarPicture(int y, std::string_view text) {
  return DrawnPicture("bar " + std::to_string(y) + " " + std::string(text), kMessageBar, [&] {
    ClearMessageBox(10, 260);
    SetMessageStyle();
    OutTextXY(20, y, text);
  });
}

// All 81 x 13 pixels must match, so remains of an older, longer text make this false.
bool FieldShows(const platform::Framebuffer& screen, int x, int y, std::string_view text) {
  const Region field{x, y, x + 80, y + 12};
  const auto& picture =
      DrawnPicture("field " + std::to_string(x) + "," + std::to_string(y) + " " + std::string(text), field, [&] {
        ClearCounterField(x, y);
        OutTextXY(x, y, text);
      });
  return Pixels(screen, field) == picture;
}

int FirstShown(const std::vector<Wait>& waits, int y, std::string_view text) {
  const auto picture = MessageBarPicture(y, text);
  for (size_t i = 0; i < waits.size(); ++i)
    if (Pixels(*waits[i].screen, kMessageBar) == picture) return static_cast<int>(i);
  return -1;
}

int64_t ShownMs(const std::vector<Wait>& waits, int y, std::string_view text) {
  const int first = FirstShown(waits, y, text);
  if (first < 0) return -1;
  const auto picture = MessageBarPicture(y, text);
  int64_t total = 0;
  // Adds the lengths of the waits, not the time between them, and stops at the first other
  // picture: waits of 30 and 40 ms give 70, even if the text comes back later.
  for (size_t i = first; i < waits.size() && Pixels(*waits[i].screen, kMessageBar) == picture; ++i)
    total += waits[i].end - waits[i].start;
  return total;
}

bool CellShows(const platform::Framebuffer& screen, int x, int y, char letter, int background) {
  // This pixel lies above the letter box, which starts at y + 8, so no letter can hide the
  // background there.
  if (screen.pixels[y + 3][x + 14] != background) return false;
  const bool blank = letter == '.' || letter == ' ';
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 16; ++dx) {
      const uint8_t pixel = screen.pixels[y + 8 + dy][x + 8 + dx];
      // The red square's nested outlines leave its centre pixel as it was.
      const bool centre = dx == 7 && dy == 7;
      // Testing `blank` first keeps '.' and ' ' away from Glyph, which would throw. On brown, a
      // pixel outside the letter may have any colour but white.
      if (!blank && Glyph(letter)[dy][dx]) {
        if (pixel != 15) return false;
      } else if (centre && background == kRed) {
        continue;
      } else if (background == kBrown ? pixel == 15 : pixel != background) {
        return false;
      }
    }
  return true;
}

bool StripShows(const platform::Framebuffer& screen, char given, std::string_view letters) {
  if (!CellShows(screen, 240, 20, given, kBlue)) return false;
  for (int i = 0; i < 4; ++i)
    if (!CellShows(screen, 270 + 30 * i, 20, letters[i], kBlue)) return false;
  return true;
}

bool BoardRowShows(const platform::Framebuffer& screen, int row, std::string_view word,
                   const int (&backgrounds)[5]) {
  // Row 1 has its cells at y = 20 and row 5 at y = 140.
  for (int i = 0; i < 5; ++i)
    if (!CellShows(screen, 20 + 30 * i, 20 + 30 * (row - 1), word[i], backgrounds[i])) return false;
  return true;
}

Point LetterButton(char letter) {
  const int i = letter - 'A';
  // Two rows of 13: M (12) gives (405, 200), N (13) starts the second row at (21, 222).
  return i < 13 ? Point{21 + 32 * i, 200} : Point{21 + 32 * (i - 13), 222};
}
