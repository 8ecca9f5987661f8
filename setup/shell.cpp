/*
 * Runs a text menu program whose parts pass their results on through setupState. SetupMainLoop
 * loads the settings, draws the screen, then polls until a key or a click on the bar yields a menu
 * function, and calls it. For a list of entries, WriteMenuList puts them from row 6 down,
 * ChooseMenuRow moves the marker and leaves lastKey and menuRow, and ChosenEntry turns these two
 * into an index, so it must be read before another marker loop runs. Leaving goes by a flag that
 * the poll loop tests.
 */
#include "shell.h"

#include <string>

#include "instructions.h"
#include "mouse.h"
#include "options.h"
#include "platform/console.h"
#include "platform/halt.h"
#include "platform/keyboard.h"
#include "play_settings.h"
#include "settings.h"
#include "setup_state.h"

namespace {

using MenuProcedure = void (*)();

MenuProcedure MenuForKey(unsigned char key) {
  switch (key) {
    case 'o': case 'O': return OptionsMenu;
    case 'u': case 'U': return PlaySettingsMenu;
    case 'i': case 'I': return InstructionsMenu;
    case 'w': case 'W': return ConfirmExit;
    default: return nullptr;
  }
}

// Bar columns that open a menu, as mouseColumn: the driver reports the cell's
// corner, so mouseColumn c is screen column c + 1 and a click on the hot letter
// itself opens nothing.
struct BarClick {
  int16_t firstColumn, lastColumn;
  MenuProcedure menu;
};
constexpr BarClick kBarClicks[] = {
    {7, 9, OptionsMenu},
    {27, 34, PlaySettingsMenu},
    {47, 54, InstructionsMenu},
    {67, 71, ConfirmExit},
};

MenuProcedure MenuForClick(int16_t column, int16_t row) {
  // Row 1 is screen row 2, where the bar stands: the rows have the same offset of one as the
  // columns.
  if (row != 1) return nullptr;
  for (const auto& click : kBarClicks)
    if (column >= click.firstColumn && column <= click.lastColumn) return click.menu;
  return nullptr;
}

// One pass of the top-level poll: the menu a waiting key or a held button opens.
MenuProcedure PollMenuBar() {
  if (KeyPressed()) {
    setupState.lastKey = ReadKey();
    if (const auto menu = MenuForKey(setupState.lastKey)) return menu;
  }
  if (MouseButtonDown(1)) {
    MouseTextPosition(setupState.mouseColumn, setupState.mouseRow);
    return MenuForClick(setupState.mouseColumn, setupState.mouseRow);
  }
  return nullptr;
}

void WriteBarWord(int column, char hotLetter, std::string_view rest) {
  GotoXY(column, 2);
  TextColor(kGreen);
  Write(hotLetter);
  TextColor(kWhite);
  Write(rest);
}

}  // namespace

void RunSetup() {
  setupState = SetupState{};
  SetupMainLoop();
  TextBackground(kBlack);
  TextColor(kLightGrey);
  ClrScr();
  WriteLn("Uruchom Vyx.EXE aby rozpoczac gre.");
  Halt(0);
}

void LoadSetupSettings() {
  LoadSettings();
  CopySettingsIn(gameSettings, setupState);
}

void SetupMainLoop() {
  setupState.exitRequested = 0;
  LoadSetupSettings();
  DrawSetupScreen();
  for (;;) {
    // After every menu: the reset also moves the pointer off the bar, so a button
    // still held does not open the menu again.
    if (MouseReset()) MouseShow();
    MenuProcedure menu = nullptr;
    while (!menu) {
      // ConfirmExit only sets the flag; it is seen here, once the menu has returned and before
      // another key is taken.
      if (setupState.exitRequested == 1) return;
      GotoXY(kCursorRestX, kCursorRestY);
      menu = PollMenuBar();
    }
    menu();
  }
}

void DrawSetupScreen() {
  TextBackground(kBlue);
  TextColor(kBlue);
  ClrScr();
  TextColor(kYellow);
  const std::string shades(2, kShade);
  for (int row = 1; row <= 23; ++row) {
    GotoXY(1, row);
    Write(shades);
    GotoXY(79, row);
    Write(shades);
    GotoXY(4, row);
    Write(kShade);
  }
  GotoXY(4, 2);
  Write(' ');
  // 79 shades from column 1 leave column 80 to the pairs already drawn at columns 79 and 80.
  const std::string line(79, kShade);
  for (int row : {1, 23, 3, 21}) {
    GotoXY(1, row);
    Write(line);
  }
  GotoXY(3, 22);
  Write("   Vyx " + shades + " Autor:  Ilmar Bodrun " + shades + " PC 1996  3 " + shades +
        " Ustawienia parametrow gry");
  WriteBarWord(7, 'O', "pcje");
  WriteBarWord(27, 'U', "stawienia");
  WriteBarWord(47, 'I', "nstrukcja");
  WriteBarWord(67, 'W', "yjscie");
  GotoXY(kCursorRestX, kCursorRestY);
}

void ClearMenuArea(int16_t extraRows) {
  const std::string blanks(63, ' ');
  for (int row = 4; row <= 4 + extraRows; ++row) {
    GotoXY(3, row);
    Write(' ');
    GotoXY(5, row);
    Write(blanks);
  }
}

void ChooseMenuRow(int16_t lastRow, int markerColour) {
  auto& s = setupState;
  s.menuRow = 6;
  s.previousRow = 7;
  for (;;) {
    // Wrapping happens before drawing and reading, so menuRow is in range when the loop returns.
    // With lastRow 7, Up at row 6 gives 5, which becomes 7 here, and the old marker at row 6 is
    // blanked.
    if (s.menuRow < 6) s.menuRow = lastRow;
    if (s.menuRow > lastRow) s.menuRow = 6;
    TextColor(markerColour);
    GotoXY(3, s.menuRow);
    Write(kMarker);
    GotoXY(3, s.previousRow);
    Write(' ');
    GotoXY(kCursorRestX, kCursorRestY);
    // An arrow key arrives as 0 and then its scan code; the 0 matches nothing below and costs one
    // more pass.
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

void ConfirmExit() {
  if (AskYesNo("Czy napewno chcesz wyjsc ?")) setupState.exitRequested = 1;
  ClearMenuArea(4);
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
  WriteMenuList(question, kAnswers);
  ChooseMenuRow(7, kWhite);
  // Esc gives -1, so it counts as "Nie".
  return ChosenEntry() == 0;
}

void ChooseOptionValue(std::string_view prompt, std::span<const std::string_view> entries,
                       int16_t& field) {
  // Blanks rows 4 to 14, enough for the prompt and up to nine entries.
  ClearMenuArea(10);
  WriteMenuList(prompt, entries);
  // The last entry only leads back, so it is not counted as a value. With three entries, values is
  // 2 and the marker runs over rows 6 to 8; Enter at row 8 gives 2, which fails the test below and
  // leaves the field alone.
  const int values = static_cast<int>(entries.size()) - 1;
  ChooseMenuRow(static_cast<int16_t>(6 + values), kWhite);
  const int chosen = ChosenEntry();
  if (chosen >= 0 && chosen < values) field = static_cast<int16_t>(chosen);
}

void WriteLabelLn(std::span<const std::string_view> labels, int16_t value) {
  if (value >= 0 && value < static_cast<int>(labels.size())) WriteLn(labels[value]);
}

void OpenPageWindow() { Window(6, 5, 75, 19); }

void ClosePageWindow() {
  ClrScr();
  Window(1, 1, 80, 25);
}
