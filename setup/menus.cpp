/*
 * Draws lists in the menu area and lets the user move a marker over them. A caller writes the
 * list, runs the marker loop and then asks ChosenEntry, which works out the index from the row and
 * key left in setupState. Another menu overwrites both, so the choice must be read before one
 * runs.
 */
#include "menus.h"

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/narration.h"
#include "platform/screen_keys.h"
#include "setup_screen.h"
#include "setup_state.h"

void ChooseMenuRow(int16_t lastRow, int markerColour) {
  auto& s = setupState;
  s.menuRow = 6;
  s.previousRow = 7;
  for (;;) {
    // A step past either end wraps before drawing: with lastRow 10, Up from row 6 gives 5, which
    // becomes 10, and the old marker at 6 is blanked.
    if (s.menuRow < 6) s.menuRow = lastRow;
    if (s.menuRow > lastRow) s.menuRow = 6;
    TextColor(markerColour);
    GotoXY(3, s.menuRow);
    Write(kMarker);
    GotoXY(3, s.previousRow);
    Write(' ');
    GotoXY(kCursorRestX, kCursorRestY);
    platform::AnswerKeys(platform::kArrowKeys | platform::kEnterKey | platform::kEscapeKey);
    s.lastKey = ReadKey();
    if (s.lastKey == kUp) {
      s.previousRow = s.menuRow;
      --s.menuRow;
    } else if (s.lastKey == kDown) {
      s.previousRow = s.menuRow;
      ++s.menuRow;
    }
    if (s.lastKey == kEsc || s.lastKey == kEnter) return;
  }
}

void WriteMenuList(std::string_view prompt, std::span<const std::string_view> entries) {
  TextColor(kWhite);
  GotoXY(6, 4);
  Write(prompt);
  int row = 6;
  for (const auto entry : entries) {
    GotoXY(6, row++);
    Write(entry);
  }
}

int ChosenEntry() { return setupState.lastKey == kEnter ? setupState.menuRow - 6 : -1; }

bool AskYesNo(std::string_view question) {
  static constexpr std::string_view kAnswers[] = {"Tak", "Nie"};
  {
    const platform::QuestionDrawing asking;
    WriteMenuList(question, kAnswers);
  }
  ChooseMenuRow(7, kWhite);
  return ChosenEntry() == 0;
}

void ChooseOptionValue(std::string_view prompt, std::span<const std::string_view> entries, int16_t& field) {
  ClearMenuArea(10);
  WriteMenuList(prompt, entries);
  // Leaves out "Powrot": four entries give 3 values and a last row of 9, where index 3 fails the
  // test below.
  const int values = static_cast<int>(entries.size()) - 1;
  ChooseMenuRow(static_cast<int16_t>(6 + values), kWhite);
  const int chosen = ChosenEntry();
  if (chosen >= 0 && chosen < values) field = static_cast<int16_t>(chosen);
}

void WriteLabelLn(std::span<const std::string_view> labels, int16_t value) {
  if (value >= 0 && value < static_cast<int>(labels.size())) WriteLn(labels[value]);
}
