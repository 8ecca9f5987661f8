#pragma once
// SETUP.GRA: the one 190-byte record shared by Vyx, SETUP and ZORDAN, read and
// written field by field, its integers little-endian, on any machine.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/len_string.h"

// Where each field lies in the file's record.
namespace settings_record {
inline constexpr size_t kScoreEntries = 5;
inline constexpr int kNameCapacity = 10;
inline constexpr int kNoteCapacity = 120;
// A score entry: its 16-bit score, then the name's length byte and characters.
inline constexpr size_t kNameAt = 2;
inline constexpr size_t kScoreEntrySize = kNameAt + 1 + kNameCapacity;
inline constexpr size_t kPlayersModeAt = kScoreEntries * kScoreEntrySize;
inline constexpr size_t kWordLevelAt = kPlayersModeAt + 1;
inline constexpr size_t kComputerIqAt = kWordLevelAt + 1;
inline constexpr size_t kControlModeAt = kComputerIqAt + 1;
inline constexpr size_t kNoteAt = kControlModeAt + 1;
inline constexpr size_t kSize = kNoteAt + 1 + kNoteCapacity;
}  // namespace settings_record

static_assert(settings_record::kScoreEntrySize == 13);
static_assert(settings_record::kPlayersModeAt == 65);
static_assert(settings_record::kControlModeAt == 68);
static_assert(settings_record::kNoteAt == 69);
static_assert(settings_record::kSize == 190);

struct ScoreEntry {
  int16_t score;
  LenString<settings_record::kNameCapacity> name;
};

struct GameSettings {
  ScoreEntry scores[settings_record::kScoreEntries];
  uint8_t playersMode;
  uint8_t wordLevel;
  uint8_t computerIq;
  uint8_t controlMode;
  LenString<settings_record::kNoteCapacity> noteText;
};

// The record as the file holds it.
using SettingsBytes = std::array<uint8_t, settings_record::kSize>;
SettingsBytes EncodeSettings(const GameSettings& settings);
// Every byte goes to its field: decoding and encoding again gives the same bytes.
GameSettings DecodeSettings(const SettingsBytes& bytes);

inline constexpr const char* kSettingsFileName = "SETUP.GRA";

// The program's in-memory record, the one buffer every load and save goes through.
extern GameSettings gameSettings;

// Fills `gameSettings` from SETUP.GRA; ends the program through the I/O check on failure.
void LoadSettings();
// Replaces SETUP.GRA with `gameSettings`; ends the program through the I/O check on failure.
void SaveSettings();
// Every byte 0, then the default score list and note.
void DefaultSettings(GameSettings& settings);
