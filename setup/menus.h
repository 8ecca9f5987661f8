#pragma once
// The helpers every menu of SETUP draws and reads its entries with: a list in the
// menu area and the marker moved over it.
#include <cstdint>
#include <span>
#include <string_view>

// Key codes the menus answer.
inline constexpr unsigned char kEnter = 13, kEsc = 27, kUp = 72, kDown = 80;

// The marker loop over rows 6 to lastRow; returns on Enter or Esc with lastKey and menuRow set.
void ChooseMenuRow(int16_t lastRow, int markerColour);
// In white: the prompt at (6, 4) and the entries at (6, 6), (6, 7) ...
void WriteMenuList(std::string_view prompt, std::span<const std::string_view> entries);
// After ChooseMenuRow: the chosen entry counted from 0 (row 6), or -1 after Esc.
int ChosenEntry();
// A "Tak"/"Nie" question in the menu area; true on Enter at "Tak", where the marker starts.
bool AskYesNo(std::string_view question);
// A list of values followed by its "Powrot" entry (the last of `entries`): Enter on
// the value at row 6 + i stores i in `field`; "Powrot" and Esc leave it.
void ChooseOptionValue(std::string_view prompt, std::span<const std::string_view> entries, int16_t& field);
// The label of `value` from `labels` followed by a line break; nothing at all for a
// value without a label (only a damaged file holds one).
void WriteLabelLn(std::span<const std::string_view> labels, int16_t value);
