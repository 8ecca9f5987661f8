// Missing, short, read-only and damaged files: SETUP.GRA for all three programs,
// the word lists, the stroked fonts and the driver file for Vyx; and FIFOs,
// devices and folders in their place.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "failing_files.h"
#include "fault_run.h"
#include "game_state.h"
#include "platform/graphics.h"
#include "platform/raster.h"

namespace {

// SETUP.GRA without write permission. As root a real chmod would not stop a write.
class ReadOnlySettingsFile : public platform::FileSystem {
 public:
  // The access mode is a field of the flags, not a set of bits: O_RDONLY is 0 and can't be tested
  // with &. Masking with O_ACCMODE also drops flags such as O_CREAT, so both O_WRONLY and O_RDWR
  // are refused whatever comes with them.
  int Open(const char* path, int flags, mode_t mode) override {
    if (IsSettings(path) && (flags & O_ACCMODE) != O_RDONLY) return Deny();
    return FileSystem::Open(path, flags, mode);
  }
  // Asking for write permission gets the same answer as opening for writing, so a program meets
  // the refusal whichever way it finds out. Here W_OK is a real bit, and R_OK | W_OK is refused
  // too.
  int Access(const char* path, int mode) override {
    if (IsSettings(path) && (mode & W_OK)) return Deny();
    return FileSystem::Access(path, mode);
  }

 private:
  // Only the exact name matches. A temporary file named "SETUP.GRA." plus an ending goes through
  // to the real file system.
  static bool IsSettings(const char* path) { return std::strcmp(path, kSettingsFileName) == 0; }
  // Fails as the system call would, with -1 and errno set; the programs turn EACCES into runtime
  // error 5.
  static int Deny() {
    errno = EACCES;
    return -1;
  }
};

// SETUP.GRA written, in place or through its temporary file (the tournament's journal aside).
bool Saved(const FailingFiles& log) {
  // The prefix matches both SETUP.GRA and the temporary names that begin with it. Only writes
  // count, so a file that was merely opened or read isn't taken as saved.
  return std::ranges::any_of(log.Calls(), [](const FileCall& call) {
    return call.op == FileOp::Write && call.path.starts_with(kSettingsFileName);
  });
}

// ---- SETUP.GRA --------------------------------------------------------------------

constexpr int kNameLengthAt[5] = {2, 15, 28, 41, 54};
// Five score entries of 13 bytes and four option bytes come first: 65 + 4 = 69. The 120 characters
// of the note follow, up to byte 189.
constexpr int kNoteLengthAt = 69;

// Any 190 bytes: option bytes no program writes, and text lengths beyond their fields.
std::string DamagedRecord() {
  std::string bytes(190, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 73 + 5) & 0xFF);
  // Three lengths beyond the 10 characters of a name, among them 11 as the nearest and 255 as the
  // largest, then the two limits that are valid and must come back unchanged.
  const uint8_t nameLengths[5] = {200, 11, 255, 10, 0};
  for (int i = 0; i < 5; ++i) bytes[kNameLengthAt[i]] = static_cast<char>(nameLengths[i]);
  // One more than the note can hold.
  bytes[kNoteLengthAt] = static_cast<char>(121);
  bytes[68] = 7;  // a control mode no program writes: keyboard and mouse
  return bytes;
}

// What a program that read the damaged record writes back: each length taken as its field's size.
std::string DamagedRecordWrittenBack() {
  std::string bytes = DamagedRecord();
  // The explicit uint8_t matters: where char is signed, 200 is stored as -56 and would pass as
  // smaller than 10. The five lengths become 10, 10, 10, 10 and 0, and the characters behind them
  // stay as they were.
  for (int at : kNameLengthAt) bytes[at] = static_cast<char>(std::min<uint8_t>(bytes[at], 10));
  bytes[kNoteLengthAt] = 120;
  return bytes;
}

// What SETUP.GRA must be after a run: absent, byte for byte as before, the default record, or the
// damaged record with its lengths cut.
enum class After { Missing, Old, Defaults, WrittenBack };

// What one program must do with one file. A code other than 0 is both the exit code and the number
// in the runtime error line.
struct Outcome {
  int code;
  After file;
};

TEST(SettingsFile, MissingShortReadOnlyAndDamagedFilesInEachProgram) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // nullopt: no file
    bool readOnly;
    Outcome vyx, setup, zordan;
  };
  const std::string defaults = RecordBytes(DefaultRecord());
  // Vyx and SETUP read the record first, so a missing file gives 2 and a short one 100. ZORDAN
  // replaces the file whatever it held, so among these cases only the read-only one stops it.
  const Case cases[] = {
      {"missing", std::nullopt, false, {2, After::Missing}, {2, After::Missing}, {0, After::Defaults}},
      {"empty", "", false, {100, After::Old}, {100, After::Old}, {0, After::Defaults}},
      {"189 bytes", defaults.substr(0, 189), false, {100, After::Old}, {100, After::Old}, {0, After::Defaults}},
      {"read-only", defaults, true, {5, After::Old}, {5, After::Old}, {5, After::Old}},
      {"damaged", DamagedRecord(), false, {0, After::WrittenBack}, {0, After::WrittenBack}, {0, After::Defaults}},
  };
  for (const Case& c : cases) {
    for (const Program program : {Program::Vyx, Program::Setup, Program::Zordan}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << ProgramName(program));
      const Outcome expected = program == Program::Vyx ? c.vyx : program == Program::Setup ? c.setup : c.zordan;
      // The constructor always writes a settings file, so for the missing case an empty one is
      // written and then removed.
      FaultRun run(c.bytes.value_or(""));
      if (!c.bytes) std::filesystem::remove(run.Folder().Path() / kSettingsFileName);
      // Each writes the file once, if it gets that far: Vyx at its exit, SETUP from its
      // save entry, ZORDAN after T.
      const platform::Script script = program == Program::Vyx     ? VyxStartAndLeave()
                                      : program == Program::Setup ? SetupChangeSaveAndLeave()
                                                                  : ZordanYes();
      // The object must outlive the run, which is given only its address; a null pointer leaves
      // the real file system in force.
      ReadOnlySettingsFile readOnly;
      const RunResult result = run.Run(program, script, c.readOnly ? &readOnly : nullptr);
      EXPECT_EQ(result.exitCode, expected.code);
      if (expected.code != 0) {
        // rfind with position 0 can match only at the start, so this checks that the output begins
        // with the error line, whatever operation is named after it.
        EXPECT_EQ(result.errorOutput.rfind(RuntimeErrorLine(expected.code), 0), 0u) << result.errorOutput;
        EXPECT_FALSE(run.Device().InGraphics());
        // Vyx and SETUP stop before any screen of theirs: the report is the first line.
        if (program != Program::Zordan) {
          EXPECT_EQ(run.Device().TextRow(1).rfind(RuntimeErrorLine(expected.code), 0), 0u);
        }
      }
      // Computed for every case but compared only where the program wrote the file.
      std::string written = expected.file == After::Defaults ? defaults : DamagedRecordWrittenBack();
      // SETUP's script picks "Myszki", which replaces the odd control mode 7 by 1. Vyx only starts
      // and leaves, so it writes the 7 back.
      if (program == Program::Setup && expected.file == After::WrittenBack) written[68] = 1;  // "Myszki"
      switch (expected.file) {
        case After::Missing:
          EXPECT_FALSE(run.Folder().Exists(kSettingsFileName));
          break;
        case After::Old:
          // The dereference relies on the table: a case without bytes must not expect Old.
          EXPECT_EQ(run.SettingsFile(), *c.bytes);
          break;
        case After::Defaults:
        case After::WrittenBack:
          EXPECT_EQ(run.SettingsFile(), written);
          break;
      }
      for (const std::string& name : run.Folder().Names())  // no temporary file left
        EXPECT_FALSE(name.starts_with(std::string(kSettingsFileName) + ".")) << name;
    }
  }
}

// ---- word lists ---------------------------------------------------------------------

TEST(WordLists, AListIsNeededOnlyWhenAWordIsPickedFromIt) {
  // One state of the two lists at one word level. The operation in `failing` is read only when the
  // code isn't 0, so it may be null in the cases that go well.
  struct Case {
    const char* name;
    int16_t wordLevel;
    std::optional<std::string> easy, hard;  // nullopt: the game folder's list; "-": none
    int code;
    const char* failing;  // the operation the runtime error names
  };
  const std::string none = "-";
  // A missing list fails when it is opened, with 2, and an empty or cut one when it is read, with
  // 100. In the cut list the length byte says 5 but only the four letters of "KOLE" follow, so the
  // first record is incomplete.
  const Case cases[] = {
      {"easy list missing, level Easy", Easy, none, std::nullopt, 2, "Reset(Vyx1.dat)"},
      {"easy list empty", Easy, "", std::nullopt, 100, "Read(Vyx1.dat)"},
      {"easy list cut inside its first record", Easy, std::string("\x05KOLE", 5), std::nullopt, 100,
       "Read(Vyx1.dat)"},
      {"hard list missing, level Hard", Hard, std::nullopt, none, 2, "Reset(Vyx2.dat)"},
      {"hard list missing, level Easy", Easy, std::nullopt, none, 0, nullptr},
      {"easy list missing, level Hard", Hard, none, std::nullopt, 0, nullptr},
      {"both missing, random letters", RandomLetters, none, none, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameSettings record = DefaultRecord();
    record.wordLevel = static_cast<uint8_t>(c.wordLevel);
    // Encoded before the strength is changed below: after an error the file must still equal these
    // bytes.
    const std::string before = RecordBytes(record);
    FaultRun run(before);
    // Tells three states apart: no value keeps the copy from the game folder, "-" removes the
    // file, and anything else, the empty string included, becomes its content. The test for no
    // value must come first, as the next one dereferences it.
    const auto place = [&](const char* file, const std::optional<std::string>& bytes) {
      if (!bytes) return;
      if (*bytes == none) {
        std::filesystem::remove(run.Folder().Path() / file);
      } else {
        run.Folder().WriteFile(file, *bytes);
      }
    };
    place("Vyx1.dat", c.easy);
    place("Vyx2.dat", c.hard);
    // Made without a fault, it passes the calls on and logs them, which lets the test see whether
    // a save was tried.
    FailingFiles log;
    const RunResult result = run.Run(Program::Vyx, VyxOneWordAndLeave(), &log);
    EXPECT_EQ(result.exitCode, c.code);
    // The expected record follows the script, which changes the strength before the word is
    // picked. Vyx saves that change when it leaves normally.
    record.computerIq = 1;  // set by the script before the tournament
    if (c.code == 0) {
      EXPECT_EQ(run.SettingsFile(), RecordBytes(record));
      continue;
    }
    // The number and the operation are checked together, for instance "Runtime error 002 at
    // Reset(Vyx1.dat)", so the same error from another file doesn't pass.
    EXPECT_EQ(result.errorOutput.rfind(RuntimeErrorLine(c.code) + c.failing, 0), 0u) << result.errorOutput;
    EXPECT_TRUE(run.Device().InGraphics()) << "the game screen stays up";
    // The unchanged file alone wouldn't show a save that wrote the same bytes again, so the log is
    // checked as well.
    EXPECT_FALSE(Saved(log)) << "nothing is saved after an I/O error";
    EXPECT_EQ(run.SettingsFile(), before);
  }
}

// ---- fonts ------------------------------------------------------------------------

using Picture = std::vector<uint8_t>;

// Copies the frame row after row into one vector, so that the picture no longer depends on what is
// drawn later. The end pointer is the first pixel plus width times height, which relies on the
// rows lying next to each other.
Picture CurrentPicture() {
  const auto& frame = platform::Frame();
  return Picture(&frame.pixels[0][0], &frame.pixels[0][0] + platform::kScreenWidth * platform::kScreenHeight);
}

// The main menu's texts, in the stroked fonts where they can be had and in font 0
// at size 1 where they cannot.
Picture ExpectedMainMenu(bool triplex, bool sansSerif) {
  // One line of the menu: font, size, colour and position, then the text. The positions belong to
  // the real fonts and are kept when font 0 takes over.
  struct Text {
    int font, size, colour, x, y;
    const char* text;
  };
  const Text texts[] = {
      {platform::kTriplexFont, 8, 14, 200, 10, "V y x"},
      {platform::kTriplexFont, 4, 2, 160, 110, "Autor: Ilmar Bodrun"},
      {platform::kSansSerifFont, 4, 4, 200, 220, "A - Start"},
      {platform::kSansSerifFont, 4, 4, 200, 250, "B - Ustawienia"},
      {platform::kSansSerifFont, 4, 4, 200, 280, "C - Lista wynikow"},
      {platform::kSansSerifFont, 4, 4, 200, 310, "ESC - Wyjscie"},
  };
  Picture picture;
  // Works in a folder of its own with the real game files, so the fonts load here even when the
  // case being tested has damaged them. A font counted as absent is simply not asked for.
  TestFolder folder(kGameFiles);
  platform::HeadlessDevice device;
  RunHeadless(device, [&] {
    int16_t driver = 0, mode = 0;
    InitGraph(driver, mode, "");
    for (const Text& t : texts) {
      // Each font is decided on its own: with only TRIP.CHR lost, the first two texts change and
      // the four menu lines keep their font.
      const bool present = t.font == platform::kTriplexFont ? triplex : sansSerif;
      // Font and size fall back together: the title asks for size 8 but gets size 1 in font 0.
      // Colour and position stay.
      SetTextStyle(present ? t.font : platform::kDefaultFont, 0, present ? t.size : 1);
      SetColor(t.colour);
      OutTextXY(t.x, t.y, t.text);
    }
    // Taken inside the run, once all texts are drawn and the graphics are still up.
    picture = CurrentPicture();
  });
  return picture;
}

TEST(StrokedFonts, AFontThatCannotBeLoadedShowsItsTextsInFont0Size1AndTheGameGoesOn) {
  struct Case {
    const char* name;
    std::optional<std::string> triplex, sansSerif;  // nullopt: the real file; "-": none
  };
  const std::string none = "-";
  // A scratch folder serves only to fetch the real font, whose first 200 bytes make the cut file:
  // it begins like a proper font and then ends too early.
  const std::string triplexHead = TestFolder({"TRIP.CHR"}).ReadFile("TRIP.CHR").substr(0, 200);
  const Case cases[] = {
      {"both present", std::nullopt, std::nullopt},
      {"TRIP.CHR missing", none, std::nullopt},
      {"SANS.CHR missing", std::nullopt, none},
      {"both missing", none, none},
      {"TRIP.CHR cut after 200 bytes", triplexHead, std::nullopt},
      {"SANS.CHR of random bytes", std::nullopt, std::string(3000, '\x9C')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both runs of a case start from a fresh folder, so the same changes are made to each. A font
    // without a value stays the real one.
    const auto prepare = [&](FaultRun& run) {
      for (const auto& [file, bytes] : {std::pair{"TRIP.CHR", c.triplex}, std::pair{"SANS.CHR", c.sansSerif}}) {
        if (!bytes) continue;
        if (*bytes == none) {
          std::filesystem::remove(run.Folder().Path() / file);
        } else {
          run.Folder().WriteFile(file, *bytes);
        }
      }
    };
    {
      // Stopped in the main menu: the picture, and no message anywhere.
      FaultRun run(RecordBytes(DefaultRecord()));
      prepare(run);
      // Key 13 skips the title at once, and the break at 2000 ms ends the run while the main menu
      // is on the screen, hence exit code 255 and not 0.
      const RunResult result = run.Run(Program::Vyx, platform::Script().Key(13).At(2000).Break());
      // Any other ending means that the menu may not be what was drawn last, so the checks below
      // would say nothing.
      ASSERT_EQ(result.exitCode, 255);
      EXPECT_EQ(result.errorOutput, "");
      // A message could also have gone to the text screen, so all 25 rows must be blank over their
      // 80 columns.
      for (int row = 1; row <= 25; ++row) EXPECT_EQ(run.Device().TextRow(row), std::string(80, ' ')) << row;
      // A font counts as usable only where the case left the real file: a cut or random one must
      // look exactly like a missing one.
      EXPECT_TRUE(CurrentPicture() == ExpectedMainMenu(!c.triplex, !c.sansSerif)) << "the main menu differs";
    }
    {
      // The whole title sequence, a word of a tournament and leaving.
      FaultRun run(RecordBytes(DefaultRecord()));
      prepare(run);
      platform::Script script;
      // No key comes before 16000 ms, so the title sequence isn't skipped as in the run above and
      // draws its own texts with the damaged fonts. Then "a" starts a tournament for two names,
      // ESC and "t" end it in its first word, and the last ESC leaves the menu.
      script.At(16'000)
          .Key('a')
          .At(16'500)
          .Keys("Ala\rOla\r")
          .At(40'000)
          .Key(27)
          .At(41'000)
          .Key('t')
          .At(43'000)
          .Key(27);
      const RunResult result = run.Run(Program::Vyx, script);
      EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
      EXPECT_EQ(result.errorOutput, "");
    }
  }
}

// ---- driver file ------------------------------------------------------------------

TEST(DriverFile, WithoutAUsableDriverTheFirstDrawingEndsWithTheGraphicsErrorAndCode1) {
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // nullopt: no file
  };
  // The last case is readable text but offers only 640x350; a driver without the mode the game
  // needs must end the same way as one that is missing or unreadable.
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"random bytes", std::string(52, '\xE7')},
      {"a driver for 640x350 only", "VYX display driver 1\ndriver 9 VGA\nmode 1 640x350 16\n"},
  };
  const std::string message = "BGI Error: Graphics not initialized (use InitGraph)";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultRun run(RecordBytes(DefaultRecord()));
    if (c.bytes)
      run.Folder().WriteFile("EGAVGA.BGI", *c.bytes);
    else
      std::filesystem::remove(run.Folder().Path() / "EGAVGA.BGI");
    FailingFiles log;
    // The script would leave normally, so only the failed drawing can end the run with a code
    // other than 0.
    const RunResult result = run.Run(Program::Vyx, VyxStartAndLeave(), &log);
    EXPECT_EQ(result.exitCode, 1);
    // An exact comparison: the graphics error stands alone, with no "Runtime error" line before or
    // after it.
    EXPECT_EQ(result.errorOutput, message + "\n");
    // A text row is 80 characters wide, so the 51 characters of the message are followed by 29
    // spaces.
    EXPECT_EQ(run.Device().TextRow(1), message + std::string(80 - message.size(), ' '));
    EXPECT_FALSE(run.Device().InGraphics());
    // This ending must skip the save that Vyx makes when it leaves normally.
    EXPECT_FALSE(Saved(log));
  }
}

// ---- odd files ----------------------------------------------------------------------

// A FIFO, a device or a folder where a data file belongs counts as a missing file,
// and never blocks the program; a save never writes into one.
TEST(OddFiles, AFifoADeviceOrAFolderIsAMissingFileAndNothingIsWrittenIntoIt) {
  // Each kind would mislead a plain open and read in its own way: opening a FIFO for reading waits
  // for a writer, /dev/null is empty and swallows what is written, and /dev/zero delivers as many
  // zero bytes as are asked for, enough for a full record.
  enum class Kind { Fifo, Folder, NullDevice, ZeroDevice };
  const std::pair<Kind, const char*> kinds[] = {{Kind::Fifo, "a FIFO"},
                                                {Kind::Folder, "a folder"},
                                                {Kind::NullDevice, "a link to /dev/null"},
                                                {Kind::ZeroDevice, "a link to /dev/zero"}};
  struct Case {
    const char* file;
    Program program;
    // A plain function pointer, so the scripts of fault_run.h fit as they are, and so does a
    // lambda that captures nothing.
    platform::Script (*script)();
    int code;
    std::string errorOutput;  // how it begins
  };
  const std::string graphicsError = "BGI Error: Graphics not initialized (use InitGraph)\n";
  // The expected code depends on the use, not on the kind of odd file. Reading gives 2, as for a
  // missing file, while ZORDAN only writes and gets 5. A font is no error at all: that run goes on
  // until the break ends it with 255.
  const Case cases[] = {
      {"SETUP.GRA", Program::Vyx, VyxStartAndLeave, 2, RuntimeErrorLine(2) + "Reset(SETUP.GRA)"},
      {"SETUP.GRA", Program::Setup, SetupChangeSaveAndLeave, 2, RuntimeErrorLine(2) + "Reset(SETUP.GRA)"},
      {"SETUP.GRA", Program::Zordan, ZordanYes, 5, RuntimeErrorLine(5) + "Rewrite(SETUP.GRA)"},
      {"Vyx1.dat", Program::Vyx, VyxOneWordAndLeave, 2, RuntimeErrorLine(2) + "Reset(Vyx1.dat)"},
      {"EGAVGA.BGI", Program::Vyx, VyxStartAndLeave, 1, graphicsError},
      {"TRIP.CHR", Program::Vyx, [] { return platform::Script().Key(13).At(2000).Break(); }, 255, ""},
  };
  GameSettings record = DefaultRecord();
  // The easy level makes Vyx1.dat the list that the first word is picked from.
  record.wordLevel = Easy;
  for (const auto& [kind, kindName] : kinds) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.file << " as " << kindName << ", " << ProgramName(c.program));
      FaultRun run(RecordBytes(record));
      const std::filesystem::path path = run.Folder().Path() / c.file;
      // The regular file has to go first: mkfifo and create_symlink fail when the name already
      // exists.
      std::filesystem::remove(path);
      switch (kind) {
        case Kind::Fifo:
          ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
          break;
        case Kind::Folder:
          std::filesystem::create_directory(path);
          break;
        case Kind::NullDevice:
          std::filesystem::create_symlink("/dev/null", path);
          break;
        case Kind::ZeroDevice:
          std::filesystem::create_symlink("/dev/zero", path);
          break;
      }
      const RunResult result = run.Run(c.program, c.script());
      EXPECT_EQ(result.exitCode, c.code);
      EXPECT_EQ(result.errorOutput.rfind(c.errorOutput, 0), 0u) << result.errorOutput;
      // An empty beginning matches any output, so the check above proves nothing for the font
      // case. Here the output must really be empty, and the menu must show its two triplex texts
      // in font 0.
      if (c.errorOutput.empty()) {
        EXPECT_EQ(result.errorOutput, "");
        EXPECT_TRUE(CurrentPicture() == ExpectedMainMenu(false, true)) << "the main menu differs";
      }
      // symlink_status doesn't follow links, so it describes the entry itself. A save that renamed
      // a new file over the entry would show here as a regular file.
      const auto status = std::filesystem::symlink_status(path);
      switch (kind) {
        case Kind::Fifo:
          EXPECT_TRUE(std::filesystem::is_fifo(status));
          break;
        case Kind::Folder:
          // The folder must still be there with nothing in it; a file created inside would show as
          // an entry.
          EXPECT_TRUE(std::filesystem::is_empty(path));
          break;
        case Kind::NullDevice:
        case Kind::ZeroDevice:
          EXPECT_TRUE(std::filesystem::is_symlink(status));
          // Unlike the status above, this follows the link and checks that it still leads to a
          // device.
          EXPECT_TRUE(std::filesystem::is_character_file(path));
          break;
      }
      for (const std::string& name : run.Folder().Names())  // no temporary file left
        EXPECT_FALSE(name.starts_with(std::string(kSettingsFileName) + ".")) << name;
    }
  }
}

}  // namespace
