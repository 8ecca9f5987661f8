// The SETUP.GRA record: layout, defaults, the copies with their cuts.
#include <gtest/gtest.h>

#include <cstring>

#include "headless_run.h"
#include "saved_state.h"
#include "settings.h"
#include "test_folder.h"

namespace {

// The address of the record's first byte; a field's address minus this one is the field's offset
// in the file.
const uint8_t* Bytes(const GameSettings& s) { return reinterpret_cast<const uint8_t*>(&s); }

TEST(SettingsRecord, FieldOffsets) {
  GameSettings s{};
  std::memset(static_cast<void*>(&s), 0, sizeof s);
  const uint8_t* base = Bytes(s);
  // An entry takes 13 bytes, a two-byte score, a length byte and ten characters, so the fifth
  // starts at 52 and ends at 64, right before playersMode at 65.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&s.scores[i].score) - base, 13 * i);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&s.scores[i].name.length) - base, 13 * i + 2);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(s.scores[i].name.chars.data()) - base, 13 * i + 3);
  }
  EXPECT_EQ(&s.playersMode - base, 65);
  EXPECT_EQ(&s.wordLevel - base, 66);
  EXPECT_EQ(&s.computerIq - base, 67);
  EXPECT_EQ(&s.controlMode - base, 68);
  EXPECT_EQ(&s.noteText.length - base, 69);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(s.noteText.chars.data()) - base, 70);
}

TEST(SettingsRecord, DefaultBytes) {
  // The zero filling makes the bytes behind each text count too. The size is 5 * 13 for the
  // scores, 4 option bytes, 1 length byte and 120 characters of note, 190 in all.
  std::string expected(190, '\0');
  const int scores[5] = {3000, 2000, 1500, 1300, 1100};
  for (int i = 0; i < 5; ++i) {
    // Scores are stored low byte first: 3000 is 0x0BB8, so B8 comes before 0B.
    expected[13 * i] = static_cast<char>(scores[i] & 0xFF);
    expected[13 * i + 1] = static_cast<char>(scores[i] >> 8);
    expected[13 * i + 2] = 4;
    expected.replace(13 * i + 3, 4, "Ktos");
  }
  expected[69] = 13;
  expected.replace(70, 13, "Pusta notatka");
  EXPECT_EQ(DefaultSettingsBytes(), expected);
}

TEST(SettingsCopy, CutsNamesNoteAndOptionsKeepingBytesAfterTheText) {
  GameSettings record;
  DefaultSettings(record);
  record.scores[0].name.Assign("Abcdefghij");  // leaves "ghij" behind a shorter name
  SavedState state;
  CopySettingsIn(record, state);
  state.scoreNames[0].Assign("Zenek");
  state.scoreNames[1].Assign("Konstantynopolitanczyk");
  state.noteText.Assign(std::string(200, 'x'));
  // The record keeps one byte of this, so 0x0102 comes out as 0x02.
  state.controlMode = 0x0102;
  state.scoreValues[4] = -5;
  CopySettingsOut(state, record);
  EXPECT_EQ(record.scores[0].name.View(), "Zenek");
  // Only the five new letters are written; bytes 5 to 9 still hold the end of the ten-letter name.
  EXPECT_EQ(std::string(record.scores[0].name.chars.data(), 10), "Zenekfghij");
  EXPECT_EQ(record.scores[1].name.View(), "Konstantyn");
  EXPECT_EQ(record.noteText.Length(), 120);
  EXPECT_EQ(record.controlMode, 0x02);
  EXPECT_EQ(int16_t{record.scores[4].score}, -5);  // a copy: the field is packed
}

TEST(SettingsCopy, LengthByteAboveCapacityIsTakenAsCapacity) {
  GameSettings record;
  DefaultSettings(record);
  // Both lengths exceed their fields of 10 and 120 characters; taken at face value they would make
  // the copy run past the text.
  record.scores[2].name.length = 200;
  record.noteText.length = 255;
  SavedState state;
  CopySettingsIn(record, state);
  EXPECT_EQ(state.scoreNames[2].Length(), 10);
  EXPECT_EQ(state.noteText.Length(), 120);
}

TEST(SettingsFile, LoadReadsFirst190BytesAndSaveWritesExactly190) {
  TestFolder folder;
  std::string bytes = DefaultSettingsBytes();
  // Byte 68 is controlMode, 0 by default, so a 7 after the load shows that the file was read.
  bytes[68] = 7;
  folder.WriteFile("SETUP.GRA", bytes + "trailing bytes");
  platform::HeadlessDevice device;
  const auto result = RunHeadless(device, [] {
    LoadSettings();
    EXPECT_EQ(gameSettings.controlMode, 7);
    SaveSettings();
  });
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(folder.ReadFile("SETUP.GRA"), bytes);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"SETUP.GRA"});
}

}  // namespace
