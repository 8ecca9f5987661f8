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
