#pragma once
// SETUP.GRA: the one 190-byte record shared by Vyx, SETUP and ZORDAN.
#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/len_string.h"

static_assert(std::endian::native == std::endian::little, "the record is stored little-endian");

#pragma pack(push, 1)
struct ScoreEntry {
  int16_t score;
  LenString<10> name;
};

struct GameSettings {
  ScoreEntry scores[5];
  uint8_t playersMode;
  uint8_t wordLevel;
  uint8_t computerIq;
  uint8_t controlMode;
  LenString<120> noteText;
};
#pragma pack(pop)

static_assert(sizeof(ScoreEntry) == 13);
static_assert(sizeof(GameSettings) == 190);
static_assert(offsetof(GameSettings, playersMode) == 65);
static_assert(offsetof(GameSettings, controlMode) == 68);
static_assert(offsetof(GameSettings, noteText) == 69);

inline constexpr const char* kSettingsFileName = "SETUP.GRA";

// The program's in-memory record, the one buffer every load and save goes through.
extern GameSettings gameSettings;

// Fills `gameSettings` from SETUP.GRA; ends the program through the I/O check on failure.
void LoadSettings();
// Replaces SETUP.GRA with `gameSettings`; ends the program through the I/O check on failure.
void SaveSettings();
// Every byte 0, then the default score list and note.
void DefaultSettings(GameSettings& settings);

// Copying between the record and a program's state (GameState, SetupState): any
// struct with the fields scoreNames[5], scoreValues[5], controlMode, playersMode,
// wordLevel, computerIq (16-bit) and noteText (capacity 255).

// Record -> program state: texts copied, options widened to 16 bits.
template <class State>
void CopySettingsIn(const GameSettings& from, State& to) {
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

// Program state -> record: names cut to 10 characters, the note to 120, options as
// their low byte; the bytes after each text keep what the record held.
template <class State>
void CopySettingsOut(const State& from, GameSettings& to) {
  for (int i = 0; i < 5; ++i) {
    to.scores[i].name.Assign(from.scoreNames[i]);
    to.scores[i].score = from.scoreValues[i];
  }
  to.controlMode = static_cast<uint8_t>(from.controlMode & 0xFF);
  to.playersMode = static_cast<uint8_t>(from.playersMode & 0xFF);
  to.wordLevel = static_cast<uint8_t>(from.wordLevel & 0xFF);
  to.computerIq = static_cast<uint8_t>(from.computerIq & 0xFF);
  to.noteText.Assign(from.noteText);
}
