// The launchers make and seed the player's game folder, then run the program in
// it. ZORDAN, started with no terminal, refuses at once: the launcher's work is
// all that happens, and its exit code and message come back through the launcher.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game_files.h"
#include "installed_game.h"
#include "settings_bytes.h"

namespace fs = std::filesystem;

namespace {

const std::string kRefusal = "ZORDAN: standard input and output must be a terminal.\n";

std::string Zordan() { return (InstalledPrefix() / "games/vyx-zordan").string(); }

// Runs vyx-zordan as `player`: it gets as far as the program, which refuses.
void RunZordan(const Player& player, const std::vector<std::string>& environment = {},
               const std::string& launcher = Zordan()) {
  const auto result = RunCommand(player.Command(launcher, {}, environment));
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, kRefusal);
}

void ExpectSeeded(const fs::path& folder, uid_t owner) {
  struct stat info {};
  ASSERT_EQ(lstat(folder.c_str(), &info), 0) << folder << " was not made";
  EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
  EXPECT_EQ(info.st_uid, owner);
  for (const auto& name : kGameFiles) {
    EXPECT_TRUE(fs::is_symlink(folder / name)) << name;
    EXPECT_EQ(fs::read_symlink(folder / name), InstalledDataFolder() / name);
  }
  ASSERT_EQ(lstat((folder / "SETUP.GRA").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(ReadBytes(folder / "SETUP.GRA"), DefaultSettingsBytes());
  EXPECT_EQ(Snapshot(folder).size(), kGameFiles.size() + 1) << "files left over in " << folder;
}

TEST(Launcher, TheFirstRunMakesTheFolderWithLinksToTheDataAndTheDefaultSettings) {
  const auto data = Snapshot(InstalledDataFolder());
  Player player;
  RunZordan(player);
  ExpectSeeded(player.GameFolder(), 65534);
  EXPECT_EQ(Snapshot(InstalledDataFolder()), data);
}

// A player's SETUP.GRA and own files stay as they are; a link left from an older
// place of the game is pointed at this one.
TEST(Launcher, APlayersFilesStayAndOldLinksFollowTheGame) {
  Player player;
  const fs::path folder = player.GameFolder();
  fs::create_directories(folder);
  GameSettings record = DefaultRecord();
  record.noteText.Assign("moja notatka");
  const std::string settings = RecordBytes(record);
  std::ofstream(folder / "SETUP.GRA", std::ios::binary) << settings;
  std::ofstream(folder / "Vyx1.dat", std::ios::binary) << "my own words";
  fs::create_symlink("/usr/share/games/vyx-old/TRIP.CHR", folder / "TRIP.CHR");
  for (const auto& entry : fs::recursive_directory_iterator(player.Home()))
    ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
  const auto before = Snapshot(folder);

  RunZordan(player);
  RunZordan(player);
  const auto after = Snapshot(folder);
  EXPECT_EQ(after.at("SETUP.GRA"), before.at("SETUP.GRA")) << "the player's SETUP.GRA was touched";
  EXPECT_EQ(after.at("Vyx1.dat"), before.at("Vyx1.dat"));
  EXPECT_EQ(fs::read_symlink(folder / "TRIP.CHR"), InstalledDataFolder() / "TRIP.CHR");
  EXPECT_EQ(fs::read_symlink(folder / "Vyx2.dat"), InstalledDataFolder() / "Vyx2.dat");
}

// Where the folder goes: XDG_DATA_HOME when it is absolute, else HOME (any
// characters in it), else the account's home; a link to the launcher works too.
TEST(Launcher, TheFolderFollowsXdgDataHomeAndHome) {
  {
    Player player(65534, "a b -c 'd\" $e \xc5\x82");
    RunZordan(player);
    ExpectSeeded(player.GameFolder(), 65534);
  }
  {
    Player player;
    RunZordan(player, {"XDG_DATA_HOME=" + (player.Home() / "my data").string()});
    ExpectSeeded(player.Home() / "my data/vyx", 65534);
    EXPECT_FALSE(fs::exists(player.Home() / ".local"));
  }
  {
    Player player;
    RunZordan(player, {"XDG_DATA_HOME=relative/data"});
    ExpectSeeded(player.GameFolder(), 65534);
  }
  {
    Player player;
    player.UnsetHome();
    RunZordan(player, {"XDG_DATA_HOME=" + player.Home().string()});
    ExpectSeeded(player.Home() / "vyx", 65534);
  }
  {
    Player player;
    const fs::path link = player.Home() / "bin/zordan";
    fs::create_directories(link.parent_path());
    fs::create_symlink(Zordan(), link);
    RunZordan(player, {}, link.string());
    ExpectSeeded(player.GameFolder(), 65534);
  }
}

TEST(Launcher, WithoutAnyHomeItSaysSoAndMakesNothing) {
  constexpr uid_t kNoAccount = 65533;  // no passwd entry, so no home folder to fall back on
  if (getpwuid(kNoAccount)) GTEST_SKIP() << "uid " << kNoAccount << " has an account here";
  Player player(kNoAccount);
  player.UnsetHome();
  const auto result = RunCommand(player.Command(Zordan()));
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, "vyx-zordan: no game folder: HOME is not set and XDG_DATA_HOME names no folder\n");
  EXPECT_TRUE(Snapshot(player.Home()).empty());
}

TEST(Launcher, TwoPlayersHaveTwoFolders) {
  Player first(65534), second(65532);
  RunZordan(first);
  const auto firstFolder = Snapshot(first.GameFolder());
  RunZordan(second);
  ExpectSeeded(second.GameFolder(), 65532);
  EXPECT_EQ(Snapshot(first.GameFolder()), firstFolder);
}

}  // namespace
