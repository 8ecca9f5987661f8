// Vyx for real: the built program in a window on a private Xvfb screen, played
// with xdotool from the title to the first guess and checked by screenshots.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "game_run.h"
#include "game_state.h"
#include "mouse.h"
#include "platform/journal.h"
#include "platform/raster.h"
#include "probe_process.h"
#include "screen_probes.h"
#include "settings.h"
#include "test_folder.h"
#include "xvfb_test.h"

namespace {

// The window's picture as palette indices (255 for a colour outside the palette).
Picture PaletteIndices(const std::vector<uint32_t>& pixels) {
  Picture picture{};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) {
      const size_t i = static_cast<size_t>(y) * 640 + x;
      uint8_t index = 255;
      for (uint8_t c = 0; c < 16; ++c)
        if (i < pixels.size() && pixels[i] == platform::kPalette[c]) index = c;
      picture[y][x] = index;
    }
  return picture;
}

class WindowPlay : public XvfbTest {
 protected:
  void SetUp() override {
    XvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folder_.emplace(kGameFiles);
    GameSettings record = DefaultRecord();
    record.controlMode = Keyboard;
    record.playersMode = PlayerVsPlayer;
    record.wordLevel = Easy;
    folder_->WriteFile(kSettingsFileName, RecordBytes(record));
  }

  // Screenshots until `shows` holds; the last one either way.
  Picture WaitFor(const std::function<bool(const Picture&)>& shows, const char* what, Ms timeout = Ms(20000)) {
    Picture picture{};
    bool shown = false;
    ShotWhen(
        [&](const std::vector<uint32_t>& shot) {
          picture = PaletteIndices(shot);
          return shown = shows(picture);
        },
        timeout);
    if (!shown) ADD_FAILURE() << "the window never showed " << what;
    return picture;
  }

  void StartTournament();

  std::optional<TestFolder> folder_;
};

PixelSource PixelsOf(const Picture& p) {
  return [&p](int x, int y) { return p[y][x]; };
}
bool MainMenu(const Picture& p) { return MainMenuShown(PixelsOf(p)); }
bool NamePrompt(const Picture& p) { return p[240][320] == 1; }  // the blue text screen
bool GameScreen(const Picture& p) { return GameScreenShown(PixelsOf(p)); }
// Row 1 of the word board done: the given letter on its red square, and the entry
// strip, which held the typed letters until then, empty again in its last cell.
bool FirstRowShown(const Picture& p) {
  if (p[22][22] != 4) return false;
  for (int y = 22; y < 49; ++y)
    for (int x = 362; x < 389; ++x)
      if (p[y][x] == 15) return false;
  return true;
}

// In the started Vyx's window: past the title, Start, the names Ala and Ola, up to
// the game screen.
void WindowPlay::StartTournament() {
  FindVyxWindow();
  ASSERT_EQ(rect_.width, 640);
  ASSERT_EQ(rect_.height, 480);
  Focus();
  Tool({"xdotool", "key", "Return"});  // skips the title sequence
  WaitFor(MainMenu, "the main menu");
  Tool({"xdotool", "key", "a"});
  WaitFor(NamePrompt, "the name prompt");
  for (const char* name : {"Ala", "Ola"}) {
    Tool({"xdotool", "type", "--delay", "60", name});
    Tool({"xdotool", "key", "Return"});
  }
  WaitFor(GameScreen, "the game screen");
}

TEST_F(WindowPlay, NamesTypedAndAGuessAcceptedShowOnTheGameScreen) {
  ProbeProcess vyx(std::string(VYX_GAME_DIR) + "/Vyx", "", folder_->Path());
  StartTournament();
  // Typed while the boards are still being shown: the letters wait in the buffer.
  Tool({"xdotool", "type", "--delay", "60", "kota"});
  Tool({"xdotool", "key", "Return"});
  const Picture screen = WaitFor(FirstRowShown, "the guess on the word board");

  EXPECT_TRUE(ShowsText(screen, 30, 340, 15, "Ala"));
  EXPECT_TRUE(ShowsText(screen, 30, 377, 15, "Ola"));
  EXPECT_TRUE(ShowsText(screen, 125, 425, 15, "1"));
  const char guess[] = "KOTA";
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(ShowsText(screen, 58 + 30 * i, 28, 15, std::string(1, guess[i]), 0, 2)) << guess[i];
  // Each typed letter's cell: a red square (in place), else blue at its corner.
  for (int i = 0; i < 4; ++i) {
    const uint8_t corner = screen[22][52 + 30 * i];
    EXPECT_TRUE(corner == 4 || corner == 1) << i;
  }

  // The close button leaves as the main menu's exit does: settings written, exit code 0.
  display_->RequestClose(window_);
  EXPECT_EQ(vyx.WaitForExit(), 0);
}

// A flood of keys in the letter entry, which reads one key per 200 ms poll: the
// type-ahead buffer keeps 15 of them, so an ESC typed once those are read (3 s)
// brings the quit question at the next poll, not after all 300 (another minute).
TEST_F(WindowPlay, AfterAKeyFloodInTheLetterEntryEscIsSeenAtTheNextPoll) {
  ProbeProcess vyx(std::string(VYX_GAME_DIR) + "/Vyx", "", folder_->Path());
  StartTournament();
  // Who begins is said on the message bar (red text); the entry starts once it is clear.
  auto message = [](const Picture& p) { return DrawAsked(PixelsOf(p)); };
  WaitFor(message, "who begins");
  WaitFor([&](const Picture& p) { return !message(p); }, "the message bar cleared");
  std::string flood;
  for (int i = 0; i < 300; ++i) flood += static_cast<char>('a' + i % 26);
  Tool({"xdotool", "type", "--delay", "1", flood});
  // Time to spare for the 15 to be read on a loaded machine; a buffer that kept the
  // whole flood would still hold most of it when the wait for the question ends.
  std::this_thread::sleep_for(Ms(15 * 200 + 3000));
  Tool({"xdotool", "key", "Escape"});
  WaitFor(message, "the quit question before the rest of the flood", Ms(20000));
  display_->RequestClose(window_);
  EXPECT_EQ(vyx.WaitForExit(), 0);
}

// A tournament whose Vyx was killed is offered at the next start before the title,
// and T brings back the screen it stood at, with what was typed.
TEST_F(WindowPlay, AKilledTournamentIsOfferedAgainAndGoesOnWhereItStood) {
  {
    ProbeProcess vyx(std::string(VYX_GAME_DIR) + "/Vyx", "", folder_->Path());
    StartTournament();
    Tool({"xdotool", "type", "--delay", "60", "kota"});
    Tool({"xdotool", "key", "Return"});
    WaitFor(FirstRowShown, "the guess on the word board");
    kill(vyx.Pid(), SIGKILL);
    EXPECT_EQ(vyx.WaitForExit(), std::nullopt) << "it died of the signal";
  }
  ASSERT_TRUE(folder_->Exists(platform::kJournalFileName));
  ProbeProcess vyx(std::string(VYX_GAME_DIR) + "/Vyx", "", folder_->Path());
  FindVyxWindow();
  Focus();
  WaitFor([](const Picture& p) { return ShowsText(p, 64, 230, 12, "Wznowic przerwany turniej? (T/N)", 0, 2); },
          "the question to resume");
  Tool({"xdotool", "key", "t"});
  const Picture screen = WaitFor(FirstRowShown, "the word board as it was");
  EXPECT_TRUE(ShowsText(screen, 30, 340, 15, "Ala"));
  EXPECT_TRUE(ShowsText(screen, 30, 377, 15, "Ola"));
  const char guess[] = "KOTA";
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(ShowsText(screen, 58 + 30 * i, 28, 15, std::string(1, guess[i]), 0, 2)) << guess[i];
  display_->RequestClose(window_);
  EXPECT_EQ(vyx.WaitForExit(), 0);
  EXPECT_TRUE(folder_->Exists(platform::kJournalFileName)) << "left through the close button, it stays offered";
}

// A desktop's logout (SIGTERM) or a lost terminal (SIGHUP) leaves as the close
// button does, in the main menu and in the middle of a word: the record written
// whole, exit code 0.
TEST_F(WindowPlay, SigtermAndSighupWriteTheRecordAndEndWithCode0) {
  const struct {
    const char* name;
    int signal;
    bool inWord;  // else in the main menu
  } cases[] = {
      {"SIGTERM in the main menu", SIGTERM, false},
      {"SIGTERM in a word", SIGTERM, true},
      {"SIGHUP in a word", SIGHUP, true},
  };
  const std::string settings = folder_->ReadFile(kSettingsFileName);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder_->WriteFile(kSettingsFileName, settings);
    ProbeProcess vyx(std::string(VYX_GAME_DIR) + "/Vyx", "", folder_->Path());
    if (c.inWord) {
      StartTournament();
      Tool({"xdotool", "type", "--delay", "60", "kot"});
    } else {
      FindVyxWindow();
      Focus();
      Tool({"xdotool", "key", "Return"});
      WaitFor(MainMenu, "the main menu");
    }
    // Read at the start: only the save on leaving can bring it back.
    std::filesystem::remove(folder_->Path() / kSettingsFileName);
    kill(vyx.Pid(), c.signal);
    EXPECT_EQ(vyx.WaitForExit(), 0);
    EXPECT_EQ(folder_->ReadFile(kSettingsFileName), settings);
    // The tournament left in a word stays for a resume; the next case starts afresh.
    EXPECT_EQ(folder_->Exists(platform::kJournalFileName), c.inWord);
    std::filesystem::remove(folder_->Path() / platform::kJournalFileName);
  }
}

}  // namespace
