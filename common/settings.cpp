/*
 * Converts between the GameSettings struct and the 190-byte record of the settings file, and moves
 * that record to and from disk. One template lists the fields with their offsets, and Put and Take
 * overloads chosen by field type handle the bytes, so both directions share one layout. Loading
 * replaces the whole global gameSettings, and saving writes whatever it holds at that moment.
 */
#include "settings.h"

#include <algorithm>

#include "platform/typed_file.h"

GameSettings gameSettings;

namespace {

using namespace settings_record;

// Calls `field(at, member)` for every field of the record with its place in the file,
// so that encoding and decoding walk one list.
template <class Settings, class Field>
void EachField(Settings& settings, Field field) {
  // Entries lie 13 bytes apart: entry 2 has its score at 26 and its name's length byte at 28.
  for (size_t i = 0; i < kScoreEntries; ++i) {
    field(i * kScoreEntrySize, settings.scores[i].score);
    field(i * kScoreEntrySize + kNameAt, settings.scores[i].name);
  }
  field(kPlayersModeAt, settings.playersMode);
  field(kWordLevelAt, settings.wordLevel);
  field(kComputerIqAt, settings.computerIq);
  field(kControlModeAt, settings.controlMode);
  field(kNoteAt, settings.noteText);
}

void Put(SettingsBytes& bytes, size_t at, uint8_t value) { bytes[at] = value; }
// Low byte first whatever the machine's own order: 3000 is 0x0BB8, stored as B8, then 0B. The
// unsigned copy lets a negative score split the same way.
void Put(SettingsBytes& bytes, size_t at, int16_t value) {
  const auto word = static_cast<uint16_t>(value);
  bytes[at] = static_cast<uint8_t>(word & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>(word >> 8);
}
// The length byte, then every character byte, those after the text too.
template <int Capacity>
void Put(SettingsBytes& bytes, size_t at, const LenString<Capacity>& text) {
  bytes[at] = text.length;
  std::copy(text.chars.begin(), text.chars.end(), bytes.data() + at + 1);
}

void Take(const SettingsBytes& bytes, size_t at, uint8_t& value) { value = bytes[at]; }
void Take(const SettingsBytes& bytes, size_t at, int16_t& value) {
  // The shift binds tighter than the OR, so B8, 0B gives 0x0BB8, or 3000.
  value = static_cast<int16_t>(static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8));
}
template <int Capacity>
void Take(const SettingsBytes& bytes, size_t at, LenString<Capacity>& text) {
  text.length = bytes[at];
  const uint8_t* first = bytes.data() + at + 1;
  std::copy(first, first + Capacity, text.chars.begin());
}

}  // namespace

SettingsBytes EncodeSettings(const GameSettings& settings) {
  SettingsBytes bytes{};
  // The generic lambda picks the Put overload by the field's type; a field of a new type needs
  // both a Put and a Take.
  EachField(settings, [&](size_t at, const auto& value) { Put(bytes, at, value); });
  return bytes;
}

GameSettings DecodeSettings(const SettingsBytes& bytes) {
  GameSettings settings{};
  EachField(settings, [&](size_t at, auto& value) { Take(bytes, at, value); });
  return settings;
}

void LoadSettings() {
  TypedFile file;
  Assign(file, kSettingsFileName);
  Reset(file, kSize);
  SettingsBytes bytes;
  Read(file, bytes.data());
  Close(file);
  gameSettings = DecodeSettings(bytes);
}

void SaveSettings() {
  const SettingsBytes bytes = EncodeSettings(gameSettings);
  TypedFile file;
  Assign(file, kSettingsFileName);
  Rewrite(file, kSize);
  Write(file, bytes.data());
  Close(file);
}

void DefaultSettings(GameSettings& settings) {
  settings = GameSettings{};  // every field 0, the bytes after each text too
  constexpr int16_t kScores[kScoreEntries] = {3000, 2000, 1500, 1300, 1100};
  // Highest first, since entry 0 is the best place.
  for (size_t i = 0; i < kScoreEntries; ++i) {
    settings.scores[i].score = kScores[i];
    settings.scores[i].name.Assign("Ktos");
  }
  settings.noteText.Assign("Pusta notatka");
}
