#pragma once
// SETUP's entry, main screen and top-level loop, and the menu helpers every
// menu of SETUP draws and reads its entries with.
#include <cstdint>
#include <span>
#include <string_view>

// Text colours SETUP uses.
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kLightGrey = 7, kLightGreen = 10,
                     kLightCyan = 11, kYellow = 14, kWhite = 15;

// Code page 437 characters of the screen.
inline constexpr char kShade = '\xB1';   // 177, the frame
inline constexpr char kMarker = '\xAF';  // 175, the menu marker

// Where the text cursor waits while a key is read.
inline constexpr int kCursorRestX = 77, kCursorRestY = 22;

// Key codes the menus answer.
inline constexpr unsigned char kEnter = 13, kEsc = 27, kUp = 72, kDown = 80;

// Program entry: runs the menus, leaves the closing hint and ends with exit code 0.
void RunSetup();
// Loads SETUP.GRA, draws the screen and polls keyboard and mouse until leaving was confirmed.
void SetupMainLoop();
void LoadSetupSettings();
// Clears the whole screen to blue and draws frame, title row and menu bar.
void DrawSetupScreen();
// Blanks the marker column and columns 5 to 67 of rows 4 to 4 + extraRows.
void ClearMenuArea(int16_t extraRows);
// The marker loop over rows 6 to lastRow; returns on Enter or Esc with lastKey and menuRow set.
void ChooseMenuRow(int16_t lastRow, int markerColour);
// "Czy napewno chcesz wyjsc ?": sets exitRequested on "Tak".
void ConfirmExit();

// In white: the prompt at (6, 4) and the entries at (6, 6), (6, 7) ...
void WriteMenuList(std::string_view prompt, std::span<const std::string_view> entries);
// After ChooseMenuRow: the chosen entry counted from 0 (row 6), or -1 after Esc.
int ChosenEntry();
// A "Tak"/"Nie" question in the menu area; true on Enter at "Tak", where the marker starts.
bool AskYesNo(std::string_view question);
// A list of values followed by its "Powrot" entry (the last of `entries`): Enter on
// the value at row 6 + i stores i in `field`; "Powrot" and Esc leave it.
void ChooseOptionValue(std::string_view prompt, std::span<const std::string_view> entries,
                       int16_t& field);
// The label of `value` from `labels` followed by a line break; nothing at all for a
// value without a label (only a damaged file holds one).
void WriteLabelLn(std::span<const std::string_view> labels, int16_t value);

// The page window (columns 6 to 75, rows 5 to 19) for the text pages.
void OpenPageWindow();
// Clears the page window and goes back to the full screen.
void ClosePageWindow();
