#pragma once
// SETUP's screen: its colours and characters, the frame with the menu bar, the
// menu area and the page window.
#include <cstdint>

// Text colours SETUP uses.
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kLightGrey = 7, kLightGreen = 10, kLightCyan = 11,
                     kYellow = 14, kWhite = 15;

// Code page 437 characters of the screen.
inline constexpr char kShade = '\xB1';   // 177, the frame
inline constexpr char kMarker = '\xAF';  // 175, the menu marker

// Where the text cursor waits while a key is read.
inline constexpr int kCursorRestX = 77, kCursorRestY = 22;

// Clears the whole screen to blue and draws frame, title row and menu bar.
void DrawSetupScreen();
// Blanks the marker column and columns 5 to 67 of rows 4 to 4 + extraRows.
void ClearMenuArea(int16_t extraRows);

// The page window (columns 6 to 75, rows 5 to 19) for the text pages.
void OpenPageWindow();
// Clears the page window and goes back to the full screen.
void ClosePageWindow();
