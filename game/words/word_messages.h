#pragma once
// Messages of word play in the message bar, with the mouse cursor kept off the drawing.
#include <string_view>

inline constexpr int kMessageY = 265, kLowMessageY = 268;

void ShowWordMessage(int y, std::string_view text);  // on what the bar shows
void ClearWordMessage();
