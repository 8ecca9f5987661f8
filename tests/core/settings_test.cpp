// The SETUP.GRA record: layout, defaults, the copies with their cuts.
#include <gtest/gtest.h>

#include "headless_run.h"
#include "saved_state.h"
#include "settings.h"
#include "test_folder.h"

namespace {

// 190 bytes that all differ, so a field read from a wrong place or in the wrong
// byte order shows as a wrong value.
uint8_t Pattern(size_t i) { return static_cast<uint8_t>((i * 37 + 11) & 0xFF); }

// The step 37 is odd, so the pattern repeats only after 256 bytes and the 190 bytes here are all
// different; the record starts 11, 48, 85, 122.
SettingsBytes PatternRecord() {
  SettingsBytes bytes{};
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = Pattern(i);
  return bytes;
}

TEST(SettingsRecord, EachFieldIsReadFromItsPlaceScoresLittleEndian) {
  const GameSettings s = DecodeSettings(PatternRecord());
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // A score entry takes 13 bytes: two for the score, low byte first, one length byte and ten
    // characters. The score is signed, so the cast compares bits: entry 2 has 205 and 242 at bytes
    // 26 and 27, a negative score but 62157 unsigned.
    EXPECT_EQ(static_cast<uint16_t>(s.scores[i].score), Pattern(13 * i) | Pattern(13 * i + 1) << 8);
    // Decoding keeps the length byte raw: entry 0 gets 85 although its name holds 10 characters.
    // Cutting it here would break the unchanged round trip tested below.
    EXPECT_EQ(s.scores[i].name.length, Pattern(13 * i + 2));
    for (size_t j = 0; j < 10; ++j)
      EXPECT_EQ(static_cast<uint8_t>(s.scores[i].name.chars[j]), Pattern(13 * i + 3 + j));
  }
  EXPECT_EQ(s.playersMode, Pattern(65));
  EXPECT_EQ(s.wordLevel, Pattern(66));
  EXPECT_EQ(s.computerIq, Pattern(67));
  EXPECT_EQ(s.controlMode, Pattern(68));
  EXPECT_EQ(s.noteText.length, Pattern(69));
  // The note's characters fill bytes 70 to 189, the end of the record.
  for (size_t j = 0; j < 120; ++j) EXPECT_EQ(static_cast<uint8_t>(s.noteText.chars[j]), Pattern(70 + j));
}

// Every byte belongs to a field, lengths beyond their capacity (the pattern's names)
// and the bytes after the texts too: a record read and written again is the same.
TEST(SettingsRecord, AnyRecordIsWrittenBackAsItWasRead) {
  SettingsBytes zeros{}, ones{};
  ones.fill(0xFF);
  const struct {
    const char* name;
    SettingsBytes bytes;
  } cases[] = {{"every byte different", PatternRecord()}, {"every byte 0", zeros}, {"every byte 0xFF", ones}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeSettings(DecodeSettings(c.bytes)), c.bytes);
  }
}

TEST(SettingsRecord, KnownSettingsAsTheFileHoldsThem) {
  // The expected bytes are put together by hand, not by the encoder, so a mistake made alike in
  // encoding and decoding still shows. 3000 is 0x0BB8 and is stored as B8 0B.
  std::string defaults(190, '\0');
  const int scores[5] = {3000, 2000, 1500, 1300, 1100};
  for (int i = 0; i < 5; ++i) {
    defaults[13 * i] = static_cast<char>(scores[i] & 0xFF);
    defaults[13 * i + 1] = static_cast<char>(scores[i] >> 8);
    defaults[13 * i + 2] = 4;
    defaults.replace(13 * i + 3, 4, "Ktos");
  }
  defaults[69] = 13;
  defaults.replace(70, 13, "Pusta notatka");
  EXPECT_EQ(DefaultSettingsBytes(), defaults);

  GameSettings changed = DefaultRecord();
  changed.scores[0].name.Assign("Ola");  // the "s" of "Ktos" stays behind it
  changed.scores[4].score = -300;
  changed.playersMode = 1;
  changed.wordLevel = 2;
  changed.computerIq = 3;
  changed.controlMode = 2;
  std::string expected = defaults;
  expected.replace(2, 4, "\x03Ola");
  // The fifth score starts at 13 * 4 = 52, and -300 is 0xFED4 in two's complement, low byte first.
  expected.replace(52, 2, "\xD4\xFE");
  expected.replace(65, 4, "\x01\x02\x03\x02");
  EXPECT_EQ(RecordBytes(changed), expected);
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
  state.controlMode = 0x0102;
  state.scoreValues[4] = -5;
  CopySettingsOut(state, record);
  EXPECT_EQ(record.scores[0].name.View(), "Zenek");
  // "Zenek" covers five bytes, and "fghij" of the earlier name stays behind it.
  EXPECT_EQ(std::string(record.scores[0].name.chars.data(), 10), "Zenekfghij");
  EXPECT_EQ(record.scores[1].name.View(), "Konstantyn");
  EXPECT_EQ(record.noteText.Length(), 120);
  // The option shrinks to one byte: 0x0102 keeps only its low byte, 2.
  EXPECT_EQ(record.controlMode, 0x02);
  EXPECT_EQ(record.scores[4].score, -5);
}

TEST(SettingsCopy, LengthByteAboveCapacityIsTakenAsCapacity) {
  GameSettings record;
  DefaultSettings(record);
  record.scores[2].name.length = 200;
  record.noteText.length = 255;
  SavedState state;
  CopySettingsIn(record, state);
  // The copy limits the length; the record itself may carry any byte there.
  EXPECT_EQ(state.scoreNames[2].Length(), 10);
  EXPECT_EQ(state.noteText.Length(), 120);
}

TEST(SettingsFile, LoadReadsFirst190BytesAndSaveWritesExactly190) {
  TestFolder folder;
  std::string bytes = DefaultSettingsBytes();
  // A value other than the default 0, so the check after loading proves that the file was read.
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
