/*
 * Copies the settings between the game's form and the saved one, which splits the five score
 * records into parallel arrays; a field must be copied both ways to survive a save and load.
 */
#include "saved_state.h"

void CopySettingsIn(const GameSettings& from, SavedState& to) {
  for (int i = 0; i < 5; ++i) {
    to.scoreNames[i].Assign(from.scores[i].name);
    to.scoreValues[i] = from.scores[i].score;
  }
  to.controlMode = from.controlMode;
  to.playersMode = from.playersMode;
  to.wordLevel = from.wordLevel;
  to.computerIq = from.computerIq;
  to.noteText.Assign(from.noteText);
}

void CopySettingsOut(const SavedState& from, GameSettings& to) {
  for (int i = 0; i < 5; ++i) {
    to.scores[i].name.Assign(from.scoreNames[i]);
    to.scores[i].score = from.scoreValues[i];
  }
  // These four keep only their low byte: 0x0102 would come out as 2.
  to.controlMode = static_cast<uint8_t>(from.controlMode & 0xFF);
  to.playersMode = static_cast<uint8_t>(from.playersMode & 0xFF);
  to.wordLevel = static_cast<uint8_t>(from.wordLevel & 0xFF);
  to.computerIq = static_cast<uint8_t>(from.computerIq & 0xFF);
  to.noteText.Assign(from.noteText);
}
