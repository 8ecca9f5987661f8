// The launchers make and seed the player's game folder, then run the program in
// it. ZORDAN, started with no terminal, refuses at once: the launcher's work is
// all that happens, and its exit code and message come back through the launcher.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game_files.h"
#include "installed_game.h"
#include "settings_bytes.h"
#include "tmux_session.h"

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

// A player, a second ordinary user who wants the player's launcher to write over
// the player's .profile, and a root-owned folder that the test opens to everyone.
struct Intrusion {
  static constexpr uid_t kIntruder = 65533;
  Player player;
  Player intruder{kIntruder, "intruder"};
  Player shared{0, "shared"};
  fs::path victim = player.Home() / ".profile";

  Intrusion() {
    std::ofstream(victim) << "export PATH\n";
    Own(victim, 65534);
  }
  static void Own(const fs::path& path, uid_t owner) { ASSERT_EQ(lchown(path.c_str(), owner, owner), 0) << path; }

  void AsIntruder(const std::string& script, const std::vector<std::string>& arguments = {}) const {
    std::vector<std::string> command = {"-c", script, "sh"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const auto result = RunCommand(intruder.Command("/bin/sh", command));
    ASSERT_EQ(result.code, 0) << result.err;
  }
  // A game folder as the launcher would make it, with SETUP.GRA a link to the victim.
  void PlantGameFolder(const fs::path& folder) const {
    AsIntruder(R"(mkdir -p "$2" && for f in Vyx1.dat Vyx2.dat EGAVGA.BGI TRIP.CHR SANS.CHR; do
                    ln -s "$1/$f" "$2/$f" || exit; done && ln -s "$3" "$2/SETUP.GRA")",
               {InstalledDataFolder().string(), folder.string(), victim.string()});
  }
  // The player's own game folder, made and seeded by a first run.
  fs::path SeededFolder() const {
    RunZordan(player);
    return player.GameFolder();
  }
  void Replace(const fs::path& entry, const fs::path& target) const {
    fs::remove(entry);
    fs::create_symlink(target, entry);
    Own(entry, kIntruder);
  }
  std::vector<std::map<std::string, std::string>> Homes() const {
    return {Snapshot(player.Home()), Snapshot(intruder.Home()), Snapshot(shared.Home())};
  }
  // The player runs `program` where the system's accounts hold these lines too.
  std::vector<std::string> Command(const std::string& program, const std::vector<std::string>& environment) const {
    return WithAccounts(player.Command(program, {}, environment));
  }
  // Lines added to /etc/passwd and /etc/group, seen by the player's run alone:
  // the real files with these lines are mounted over them in a mount namespace of its own.
  std::vector<std::string> passwd, group;

 private:
  std::vector<std::string> WithAccounts(std::vector<std::string> command) const {
    if (passwd.empty() && group.empty()) return command;
    const auto extended = [&](const char* file, const std::vector<std::string>& lines) {
      const fs::path copy = shared.Home().parent_path() / fs::path(file).filename();  // outside the homes
      std::string text = ReadBytes(file);
      for (const auto& line : lines) text += line + "\n";
      WriteBytes(copy, text);
      return copy.string();
    };
    std::vector<std::string> wrapped = {"unshare",
                                        "--mount",
                                        "sh",
                                        "-c",
                                        R"(mount --bind "$1" /etc/passwd && mount --bind "$2" /etc/group &&
                                             shift 2 && exec "$@")",
                                        "sh",
                                        extended("/etc/passwd", passwd),
                                        extended("/etc/group", group)};
    wrapped.insert(wrapped.end(), command.begin(), command.end());
    return wrapped;
  }
};

// An access control list on `folder` giving uid `user` everything (as `setfacl -m u:USER:rwx`);
// false where the file system keeps none.
bool GiveAclEntry(const fs::path& folder, uint32_t user) {
  struct Entry {
    uint16_t tag, perm;
    uint32_t id;
  };
  constexpr uint32_t kNone = UINT32_MAX;
  const uint32_t version = 2;
  const Entry entries[] = {
      {0x01, 7, kNone}, {0x02, 7, user}, {0x04, 0, kNone}, {0x10, 7, kNone}, {0x20, 0, kNone}};
  std::string value(reinterpret_cast<const char*>(&version), sizeof version);
  value.append(reinterpret_cast<const char*>(entries), sizeof entries);
  return setxattr(folder.c_str(), "system.posix_acl_access", value.data(), value.size(), 0) == 0;
}

struct Refusal {
  const char* what;
  // Prepares the intrusion; gives the XDG_DATA_HOME the player runs with and
  // what the launcher should find wrong with its game folder.
  std::function<std::pair<fs::path, std::string>(Intrusion&)> prepare;
};

const Refusal kRefusals[] = {
    {"vyx made by another user in a sticky folder open to all",
     [](Intrusion& at) {
       fs::permissions(at.shared.Home(), fs::perms::all | fs::perms::sticky_bit);
       at.PlantGameFolder(at.shared.Home() / "vyx");
       return std::pair{at.shared.Home(), "it belongs to another user"};
     }},
    {"vyx there as the player's link to another user's folder",
     [](Intrusion& at) {
       fs::permissions(at.shared.Home(), fs::perms::all | fs::perms::sticky_bit);
       at.PlantGameFolder(at.intruder.Home() / "game");
       fs::create_symlink(at.intruder.Home() / "game", at.shared.Home() / "vyx");
       Intrusion::Own(at.shared.Home() / "vyx", 65534);
       return std::pair{at.shared.Home(), "it belongs to another user"};
     }},
    {"vyx there as another user's link to the player's own folder",
     [](Intrusion& at) {
       fs::permissions(at.shared.Home(), fs::perms::all | fs::perms::sticky_bit);
       at.AsIntruder(R"(ln -s "$1" "$2")", {at.player.Home().string(), (at.shared.Home() / "vyx").string()});
       const fs::path link = at.shared.Home() / "vyx";
       return std::pair{at.shared.Home(), link.string() + " is a link of another user"};
     }},
    {"a folder open to all without the sticky bit above it",
     [](Intrusion& at) {
       fs::permissions(at.shared.Home(), fs::perms::all);
       return std::pair{at.shared.Home(), at.shared.Home().string() + " may be written by other users"};
     }},
    {"a folder of another user above it",
     [](Intrusion& at) {
       at.AsIntruder(R"(mkdir -m 755 "$1")", {(at.intruder.Home() / "data").string()});
       return std::pair{at.intruder.Home() / "data", at.intruder.Home().string() + " belongs to another user"};
     }},
    {"the player's folder open to all, SETUP.GRA planted in it",
     [](Intrusion& at) {
       const fs::path folder = at.player.GameFolder();
       fs::create_directories(folder);
       for (const fs::path& made : {folder.parent_path().parent_path(), folder.parent_path(), folder})
         Intrusion::Own(made, 65534);
       fs::permissions(folder, fs::perms::all);
       at.AsIntruder(R"(ln -s "$1" "$2/SETUP.GRA")", {at.victim.string(), folder.string()});
       return std::pair{folder.parent_path(), "it may be written by other users"};
     }},
    {"the player's folder open to a group of several users",
     [](Intrusion& at) {
       const fs::path folder = at.SeededFolder();
       fs::permissions(folder, fs::perms::owner_all | fs::perms::group_all);
       return std::pair{folder.parent_path(), "it may be written by other users"};
     }},
    {"the player's folder open to others only (mode 0703)",
     [](Intrusion& at) {
       const fs::path folder = at.SeededFolder();
       fs::permissions(folder, fs::perms(0703));
       return std::pair{folder.parent_path(), "it may be written by other users"};
     }},
    {"the player's folder open to its group, another user's primary group",
     [](Intrusion& at) {
       const fs::path folder = at.SeededFolder();
       // Named as the player and without members, but the group of another account.
       at.group = {"nobody:x:65500:"};
       at.passwd = {"sharer:x:65533:65500::/nonexistent:/usr/sbin/nologin"};
       EXPECT_EQ(lchown(folder.c_str(), 65534, 65500), 0);
       fs::permissions(folder, fs::perms(0770));
       return std::pair{folder.parent_path(), "it may be written by other users"};
     }},
    {"the player's folder of mode 0700 with an ACL entry for another user",
     [](Intrusion& at) {
       const fs::path folder = at.SeededFolder();
       EXPECT_TRUE(GiveAclEntry(folder, Intrusion::kIntruder)) << "the file system keeps no ACL";
       fs::permissions(folder, fs::perms(0700));  // the ACL's mask: what `ls` shows as the group's bits
       return std::pair{folder.parent_path(), "it has an access control list for other users"};
     }},
    {"another user's link among the data links",
     [](Intrusion& at) {
       const fs::path folder = at.SeededFolder();
       at.Replace(folder / "TRIP.CHR", at.intruder.Home() / "TRIP.CHR");
       return std::pair{folder.parent_path(), "TRIP.CHR is a link of another user"};
     }},
    {"another user's link as SETUP.GRA",
     [](Intrusion& at) {
       const fs::path folder = at.SeededFolder();
       at.Replace(folder / "SETUP.GRA", at.victim);
       return std::pair{folder.parent_path(), "SETUP.GRA is a link of another user"};
     }},
};

// Nothing is made, followed or changed, and the program never starts.
TEST(Launcher, RefusesAFolderAnotherUserCouldHaveChanged) {
  for (const auto& refusal : kRefusals) {
    Intrusion at;
    const auto [dataHome, fault] = refusal.prepare(at);
    if (testing::Test::HasFatalFailure()) return;
    const auto before = at.Homes();
    const auto result = RunCommand(at.Command(Zordan(), {"XDG_DATA_HOME=" + dataHome.string()}));
    EXPECT_EQ(result.code, 1) << refusal.what;
    EXPECT_EQ(result.err,
              "vyx-zordan: cannot use the game folder " + (dataHome / "vyx").string() + ": " + fault + "\n")
        << refusal.what;
    EXPECT_EQ(at.Homes(), before) << refusal.what;
  }
}

// The group's write is the player's alone where the group is named as the player,
// has no members and is nobody else's primary group: such a folder is used.
TEST(Launcher, UsesAFolderOpenOnlyToThePlayersOwnGroup) {
  Intrusion at;
  const fs::path folder = at.SeededFolder();
  at.group = {"nobody:x:65500:"};
  ASSERT_EQ(lchown(folder.c_str(), 65534, 65500), 0);
  fs::permissions(folder, fs::perms(0770));
  const auto result = RunCommand(at.Command(Zordan(), {}));
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, kRefusal) << "the launcher did not reach the program";
}

// A path the system cannot enter (too long as a whole, or one name in it too long)
// is refused in one line before any folder is made.
TEST(Launcher, ATooLongPathIsRefusedBeforeAnythingIsMade) {
  const struct {
    const char* what;
    size_t names, length;
    const char* fault;
  } cases[] = {{"4,200 characters", 21, 199, "its path is too long"},
               {"a name of 256 characters", 1, 256, "a name in its path is too long"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player player;
    fs::path dataHome = player.Home();
    for (size_t i = 0; i < c.names; ++i) dataHome /= std::string(c.length, 'a');
    const auto result = RunCommand(player.Command(Zordan(), {}, {"XDG_DATA_HOME=" + dataHome.string()}));
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err, std::string("vyx-zordan: cannot use the game folder: ") + c.fault + "\n");
    EXPECT_TRUE(Snapshot(player.Home()).empty());
  }
}

// The planted folder in a real terminal, where ZORDAN would ask and then write
// SETUP.GRA: the launcher ends before it asks.
TEST(Launcher, APlantedFolderNeverReachesTheProgram) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  Intrusion at;
  fs::permissions(at.shared.Home(), fs::perms::all | fs::perms::sticky_bit);
  at.PlantGameFolder(at.shared.Home() / "vyx");
  const std::string profile = ReadBytes(at.victim);
  TmuxSession zordan(
      at.player.Command(Zordan(), {}, {"XDG_DATA_HOME=" + at.shared.Home().string(), "TERM=tmux-256color"}), "/");
  auto code = zordan.WaitForExit();
  if (!code) {
    zordan.SendText("T");
    code = zordan.WaitForExit();
  }
  EXPECT_EQ(code, 1) << zordan.Capture();
  EXPECT_NE(zordan.Capture().find("vyx-zordan: cannot use the game folder"), std::string::npos)
      << zordan.Capture();
  EXPECT_EQ(ReadBytes(at.victim), profile);
}

// A sticky folder open to all, as /tmp, holds the player's own game folder, and
// folders the launcher makes above it are closed to others whatever the umask.
TEST(Launcher, UsesAStickyFolderAndMakesClosedOnesAboveTheGameFolder) {
  Intrusion at;
  fs::permissions(at.shared.Home(), fs::perms::all | fs::perms::sticky_bit);
  const fs::path dataHome = at.shared.Home() / "made/here";
  for (int run = 0; run < 2; ++run) {
    const auto result = RunCommand(at.player.Command("/bin/sh", {"-c", "umask 0 && exec \"$0\"", Zordan()},
                                                     {"XDG_DATA_HOME=" + dataHome.string()}));
    EXPECT_EQ(result.code, 1) << "run " << run;
    EXPECT_EQ(result.err, kRefusal) << "run " << run;
  }
  ExpectSeeded(dataHome / "vyx", 65534);
  for (const fs::path& made : {dataHome, dataHome.parent_path()})
    EXPECT_EQ(fs::status(made).permissions() & (fs::perms::group_write | fs::perms::others_write), fs::perms::none)
        << made;
}

// A complete folder that cannot be written (a read-only mount, say) is used as
// it stands; an incomplete one is refused with the reason.
TEST(Launcher, AReadOnlyFolderPlaysWhenCompleteAndIsRefusedInOneLineOtherwise) {
  Player player;
  RunZordan(player);
  const fs::path folder = player.GameFolder();
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const auto complete = Snapshot(folder);
  RunZordan(player);
  EXPECT_EQ(Snapshot(folder), complete);

  fs::permissions(folder, fs::perms::owner_all);
  fs::remove(folder / "Vyx1.dat");
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  const auto result = RunCommand(player.Command(Zordan()));
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err,
            "vyx-zordan: cannot link Vyx1.dat into the game folder " + folder.string() + ": Permission denied\n");

  // A home the player cannot write into: no folder can be made there.
  Player locked;
  ASSERT_EQ(chown(locked.Home().c_str(), 0, 0), 0);
  const auto unmade = RunCommand(locked.Command(Zordan()));
  EXPECT_EQ(unmade.code, 1);
  EXPECT_EQ(unmade.err,
            "vyx-zordan: cannot make the game folder " + locked.GameFolder().string() + ": Permission denied\n");
  EXPECT_TRUE(Snapshot(locked.Home()).empty());
}

// --window still plays, so the folder is made first and the switch reaches the program.
TEST(Launcher, TheWindowSwitchPlaysInTheGameFolder) {
  Player player;
  const auto result = RunCommand(player.Command(Zordan(), {"--window"}));
  EXPECT_NE(result.code, 0);
  EXPECT_EQ(result.err.find("vyx-zordan:"), std::string::npos) << result.err;
  ExpectSeeded(player.GameFolder(), 65534);
}

}  // namespace
