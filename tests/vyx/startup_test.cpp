// Start-up and leaving: the settings file in and out, the missing file, the
// missing mouse, the control-mode rule over a whole run, the close button.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/mouse_driver.h"
#include "vyx_run.h"

namespace {

// Any 190 bytes, as long as each text's length fits its field: option bytes far
// outside their ranges, text left over after each name and the note.
std::string OddRecordBytes(uint8_t controlMode) {
  std::string bytes(settings_record::kSize, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 37 + 11) & 0xFF);
  const int nameLengths[5] = {3, 10, 0, 7, 1};
  for (int place = 0; place < 5; ++place) bytes[2 + 13 * place] = static_cast<char>(nameLengths[place]);
  bytes[65] = 7;    // playersMode
  bytes[66] = -56;  // wordLevel 200
  bytes[67] = -1;   // computerIq 255
  bytes[68] = static_cast<char>(controlMode);
  bytes[69] = 120;  // the note at its full length
  return bytes;
}

class WriteBack : public testing::TestWithParam<uint8_t> {};

TEST_P(WriteBack, LeavingAtOnceWritesBackTheSameBytes) {
  const std::string original = OddRecordBytes(GetParam());
  VyxRun run(original);
  run.AgeFile();
  // ESC where the keyboard is read, the exit entry's click where it is not.
  const platform::Script script = PointAndClick(SkipTitle().Key(27).At(2000), kMenuX, kExitY);
  EXPECT_EQ(run.Run(script).exitCode, 0);
  EXPECT_TRUE(run.FileWritten());
  EXPECT_EQ(run.FileBytes(), original);
}

// Mouse, KeyboardAndMouse, and bytes no program writes (they act as KeyboardAndMouse).
INSTANTIATE_TEST_SUITE_P(ControlModeBytes, WriteBack, testing::Values(0, 1, 2, 3, 255));

TEST(StartUp, AMissingOrShortSettingsFileEndsWithTheRuntimeErrorBeforeAnyPicture) {
  struct Case {
    bool present;
    size_t size;
    int code;
  };
  for (const Case c : {Case{false, 0, 2}, Case{true, 0, 100}, Case{true, 189, 100}}) {
    SCOPED_TRACE(testing::Message() << "file " << (c.present ? std::to_string(c.size) + " bytes" : "missing"));
    VyxRun run;
    const std::string bytes = RecordBytes(RecordWithControlMode(0)).substr(0, c.size);
    if (c.present)
      run.Folder().WriteFile(kSettingsFileName, bytes);
    else
      std::filesystem::remove(run.Folder().Path() / kSettingsFileName);
    const auto result = run.Run(SkipTitle());
    EXPECT_EQ(result.exitCode, c.code);
    const std::string report = "Runtime error " + std::string(c.code < 10 ? "00" : "") + std::to_string(c.code);
    EXPECT_NE(result.errorOutput.find(report), std::string::npos) << result.errorOutput;
    EXPECT_EQ(run.Device().TextRow(1).rfind(report, 0), 0u) << "the report stays on the text screen";
    EXPECT_FALSE(run.Device().InGraphics());
    EXPECT_EQ(run.Folder().Exists(kSettingsFileName), c.present);
    if (c.present) {
      EXPECT_EQ(run.FileBytes(), bytes);
    }
  }
}

TEST(StartUp, WithoutAMouseDriverTheMouseModesShowTheMessageAndEndWithoutWriting) {
  for (uint8_t mode : {1, 2, 3, 255}) {
    SCOPED_TRACE(testing::Message() << "control mode " << int(mode));
    VyxRun run(RecordWithControlMode(mode));
    run.Device().SetPointerPresent(false);
    run.AgeFile();
    EXPECT_EQ(run.Run(SkipTitle()).exitCode, 0);
    EXPECT_EQ(TrimmedRow(run.Device(), 1), "Myszka nie jest zainstalowana.");
    EXPECT_EQ(TrimmedRow(run.Device(), 2), "Jesli jej nie posiadasz uruchom SETUP.EXE i ustaw obsluge");
    EXPECT_EQ(TrimmedRow(run.Device(), 3), "za pomoca klawiatury.");
    EXPECT_EQ(TrimmedRow(run.Device(), 4), "");
    EXPECT_FALSE(run.Device().InGraphics());
    EXPECT_FALSE(run.FileWritten());
  }
}

TEST(StartUp, KeyboardModeNeverCallsTheMouseDriverOverAWholeRun) {
  VyxRun run(RecordWithControlMode(0));
  run.Device().SetPointerPresent(false);
  platform::Script script;
  script.At(500)
      .Key('x')  // dropped by the title's first skip check
      .At(1500)
      .Key(13)
      // Every screen of the settings menu: random letters, strength "Bardzo dobry".
      .At(2000)
      .Keys("bad")
      .Keys("b\x1b")
      .Keys("cc\x1b")
      .At(4000)
      .Key('c')
      .At(5000)
      .Key(' ')  // the score list and back
      .At(6000)
      .Click(kMenuX, kStartY)  // no mouse in this mode
      // A tournament, left at its first guess.
      .At(7000)
      .Key('a')
      .At(7500)
      .Keys("Ala\rOla\r")
      .At(30000)
      .Key(27)
      .At(31000)
      .Key('t')
      .At(33000)
      .Key(27);
  EXPECT_EQ(run.Run(script).exitCode, 0);
  EXPECT_EQ(platform::MouseDriverCalls(), 0);
  const GameSettings record = run.FileRecord();
  EXPECT_EQ(record.controlMode, 0);
  EXPECT_EQ(record.wordLevel, 3);
  EXPECT_EQ(record.playersMode, 0);
  EXPECT_EQ(record.computerIq, 2);
}

TEST(StartUp, TheCloseButtonLeavesAsEscDoesWhereverTheGameIs) {
  struct Case {
    const char* where;
    platform::Script script;
    int wordLevel;  // as the file must hold it afterwards
  };
  const Case cases[] = {
      {"title", platform::Script().At(500).Close(), 0},
      {"main menu", SkipTitle().At(2000).Close(), 0},
      {"settings sub-menu, after a choice", SkipTitle().At(2000).Keys("baba").At(3000).Close(), 1},
      {"score list", SkipTitle().At(2000).Key('c').At(3000).Close(), 0},
      {"name entry", SkipTitle().At(2000).Keys("aAl").At(3000).Close(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    VyxRun run(RecordWithControlMode(2));
    run.AgeFile();
    EXPECT_EQ(run.Run(c.script).exitCode, 0);
    EXPECT_TRUE(run.FileWritten());
    EXPECT_EQ(run.FileRecord().wordLevel, c.wordLevel);
    EXPECT_EQ(run.FileRecord().controlMode, 2);
  }
}

}  // namespace
