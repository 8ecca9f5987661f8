#pragma once
// What Vyx and SETUP keep of SETUP.GRA while they run: the options, the score
// list and the note, as the programs work on them (16-bit options, long texts).
#include <cstdint>

#include "platform/len_string.h"
#include "settings.h"

struct SavedState {
  int16_t controlMode = 0;
  int16_t playersMode = 0;
  int16_t wordLevel = 0;
  int16_t computerIq = 0;
  String255 scoreNames[5];  // [0] is place 1, the best
  int16_t scoreValues[5] = {};
  String255 noteText;
};

// Record -> program state: texts copied, options widened to 16 bits.
void CopySettingsIn(const GameSettings& from, SavedState& to);
// Program state -> record: names cut to 10 characters, the note to 120, options as
// their low byte; the bytes after each text keep what the record held.
void CopySettingsOut(const SavedState& from, GameSettings& to);
