// A human's guess: keys and clicks through the letter-entry states, shown in the
// entry strip and kept in game.guess.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mouse.h"
#include "platform/keyboard.h"
#include "word_run.h"

namespace {

using platform::Script;

// Clicks held long enough for one 200 ms poll to see each, and far enough apart
// for no poll to see one twice.
void Clicks(Script& script, const std::vector<Point>& points, int64_t from = 2100) {
  for (const Point& p : points) {
    script.At(from).Click(p.x, p.y, 300);
    from += 600;
  }
}

std::string Guessed() { return std::string(game.guess + 1, 4); }

struct EntryCase {
  const char* name;
  int16_t mode;
  std::function<void(Script&)> input;
  const char* strip;  // the four cells after the given letter; '.' blank
  std::string guess;  // game.guess positions 2 to 5
  bool accepted;      // the guess went onto the board
};

TEST(LetterEntry, KeysAndClicksThroughTheStates) {
  const EntryCase table[] = {
      {"lower case is upcased", Keyboard, [](Script& s) { s.Keys("kot"); }, "KOT.", std::string("KOT\0", 4),
       false},
      {"digits, punctuation and other codes are ignored", Keyboard, [](Script& s) { s.Keys("a1b.\x86 c\x1a"); },
       "ABC.", std::string("ABC\0", 4), false},
      {"backspace in P2 is ignored", Keyboard, [](Script& s) { s.Keys("\b\ba"); }, "A...",
       std::string("A\0\0\0", 4), false},
      {"backspace erases the last letter, which stays stored", Keyboard, [](Script& s) { s.Keys("abc\b"); },
       "AB..", std::string("ABC\0", 4), false},
      {"a letter after backspace takes its place", Keyboard, [](Script& s) { s.Keys("abc\b\bxy"); }, "AXY.",
       std::string("AXY\0", 4), false},
      {"enter before four letters is ignored", Keyboard, [](Script& s) { s.Keys("\rab\rc\r"); }, "ABC.",
       std::string("ABC\0", 4), false},
      {"a fifth letter is ignored", Keyboard, [](Script& s) { s.Keys("abcde"); }, "ABCD", "ABCD", false},
      {"backspace when all four are in erases the fifth cell", Keyboard, [](Script& s) { s.Keys("abcd\b"); },
       "ABC.", "ABCD", false},
      {"and entry goes on at the fifth letter", Keyboard, [](Script& s) { s.Keys("abcd\bx\r"); }, "....", "ABCX",
       true},
      {"arrow keys give their scan codes as letters", Keyboard,
       [](Script& s) {
         for (uint8_t scan : {platform::kScanUp, platform::kScanLeft, platform::kScanRight, platform::kScanDown})
           s.Extended(scan);
       },
       "HKMP", "HKMP", false},
      {"any scan code that is a letter code counts", Keyboard,
       [](Script& s) { s.Extended(platform::kScanF1).Extended(platform::kScanHome); }, "G...",
       std::string("G\0\0\0", 4), false},
      {"clicked letters", Mouse,
       [](Script& s) {
         Clicks(s, {LetterButton('A'), LetterButton('Z'), LetterButton('M')});
       },
       "AZM.", std::string("AZM\0", 4), false},
      {"Cofnij takes back, Gotowe before four letters and other places are ignored", Mouse,
       [](Script& s) {
         Clicks(s, {kCofnij,
                    LetterButton('N'),
                    kGotowe,
                    LetterButton('O'),
                    kCofnij,
                    kLosuj,
                    {300, 100},
                    {100, 212},
                    LetterButton('P')});
       },
       "NP..", std::string("NP\0\0", 4), false},
      {"Gotowe accepts four letters", Mouse,
       [](Script& s) {
         Clicks(s, {LetterButton('B'), LetterButton('C'), LetterButton('D'), LetterButton('E'), kGotowe});
       },
       "....", "BCDE", true},
      {"keys are not read in mouse mode", Mouse,
       [](Script& s) {
         s.Keys("abcd\r");
         Clicks(s, {LetterButton('X')});
       },
       "X...", std::string("X\0\0\0", 4), false},
      {"clicks are not seen in keyboard mode", Keyboard,
       [](Script& s) {
         Clicks(s, {LetterButton('A'), LetterButton('B')});
       },
       "....", std::string(4, '\0'), false},
      {"keys and clicks mixed", KeyboardAndMouse,
       [](Script& s) {
         s.Keys("ab");
         Clicks(s, {LetterButton('C'), kCofnij, LetterButton('D')}, 2700);
         s.At(5000).Keys("e\r");
       },
       "....", "ABDE", true},
      // The poll at 2200 ms reads the key and leaves the click unseen; released before the next poll.
      {"a key read leaves the click of the same poll", KeyboardAndMouse,
       [](Script& s) {
         s.At(2150).Key('a').Move(LetterButton('B').x, LetterButton('B').y).Press().At(2250).Release();
       },
       "A...", std::string("A\0\0\0", 4), false},
      // Waiting for Enter only Backspace, Enter and ESC keep the click of the poll (at 3000 ms) from counting.
      {"waiting for enter a letter key does not hide a click", KeyboardAndMouse,
       [](Script& s) {
         s.Keys("abcd");
         s.At(2950).Key('x').Move(kGotowe.x, kGotowe.y).Press().At(3050).Release();
       },
       "....", "ABCD", true},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Script script;
    row.input(script);
    WordSetup setup;
    setup.controlMode = row.mode;
    const WordRun run(setup, script);
    ASSERT_FALSE(run.outcome.has_value());
    EXPECT_TRUE(StripShows(*run.screen, 'K', row.strip));
    EXPECT_EQ(Guessed(), row.guess);
    EXPECT_EQ(game.rowY, row.accepted ? 58 : 28);
    // Still in entry: the cursor is up exactly when the mouse is in use.
    EXPECT_EQ(run.cursorShown, UsesMouse(row.mode));
  }
}

TEST(LetterEntry, KeyboardModeNeverCallsTheMouseDriver) {
  Script script;
  script.Keys("abcd\r");
  Clicks(script, {LetterButton('A'), kGotowe}, 4000);
  script.At(6000).Keys("efgh");
  const WordRun run(WordSetup{}, script);
  EXPECT_EQ(game.rowY, 58);
  EXPECT_TRUE(StripShows(*run.screen, 'K', "EFGH"));
  EXPECT_EQ(run.mouseCalls, 0);
}

TEST(LetterEntry, MouseModeLeavesTypedKeysInTheBuffer) {
  Script script;
  script.Keys("ab");
  Clicks(script, {LetterButton('Q')});
  WordSetup setup;
  setup.controlMode = Mouse;
  const WordRun run(setup, script);
  EXPECT_TRUE(StripShows(*run.screen, 'K', "Q..."));
  EXPECT_TRUE(run.keysLeft);
}

TEST(LetterEntry, EscAndWyjdzEndTheWordAtOnce) {
  const struct {
    const char* name;
    int16_t mode;
    std::function<void(Script&)> input;
    int64_t pressedAt;
  } table[] = {
      {"ESC in P2", Keyboard, [](Script& s) { s.At(2300).Key(27); }, 2300},
      {"ESC in P4", KeyboardAndMouse, [](Script& s) { s.Keys("ab").At(2900).Key(27); }, 2900},
      {"ESC waiting for enter", Keyboard, [](Script& s) { s.Keys("abcd").At(3300).Key(27); }, 3300},
      {"Wyjdz in P2", Mouse, [](Script& s) { Clicks(s, {kWyjdz}); }, 2100},
      {"Wyjdz waiting for enter", Mouse,
       [](Script& s) {
         Clicks(s, {LetterButton('A'), LetterButton('B'), LetterButton('C'), LetterButton('D'), kWyjdz});
       },
       4500},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Script script;
    row.input(script);
    // Letters typed after ESC must not be taken.
    script.At(row.pressedAt + 1000).Keys("xyz");
    WordSetup setup;
    setup.controlMode = row.mode;
    const WordRun run(setup, script);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(*run.outcome, WordOutcome::QuitRequested);
    // Within the poll that saw it (a click is taken at its release, 300 ms on).
    EXPECT_LE(run.endMs, row.pressedAt + 500);
    EXPECT_EQ(game.rowY, 28);
  }
}

}  // namespace

// Keys typed faster than the entry reads them (one per 200 ms poll) wait in the
// 15-key type-ahead buffer; the rest are lost, so an ESC typed once that backlog is
// read is seen at the next poll, not after every key of the flood.
TEST(LetterEntry, AKeyFloodLeavesAtMostFifteenKeysOfBacklog) {
  const struct {
    const char* name;
    const char* keys;
    int count;
    int64_t overMs;
  } floods[] = {
      {"300 keys in half a second", "QWERTYUIOPASDFGHJKLZXCVBNM", 300, 500},
      {"a held key repeating for ten seconds", "A", 300, 10'000},
  };
  for (const auto& flood : floods) {
    SCOPED_TRACE(flood.name);
    Script script;
    script.At(2000).Flood(flood.keys, flood.count, flood.overMs);
    const int64_t escAt = 2000 + flood.overMs + 15 * 200 + 100;  // the backlog is read by then
    script.At(escAt).Key(27);
    const WordRun run(WordSetup{}, script);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(*run.outcome, WordOutcome::QuitRequested);
    EXPECT_LE(run.endMs, escAt + 1000);
  }
}
