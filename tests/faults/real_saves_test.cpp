// Saves on the real system, as ordinary users (uids 65534 and 65533 through
// setpriv) and as root: a folder that refuses new files, symbolic links, the
// file's owner, group, mode and hard links, a full disk, a file-size limit, two
// saves at once, leftovers of a killed save. SETUP.GRA is always the old record or
// the new one, whole, and no other file is ever left in the folders.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "file_bytes.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 65533;
constexpr uid_t kRoot = 0;
const std::string kOld(190, '\x11');

std::string Record(int fill) { return std::string(190, static_cast<char>(fill)); }

class RealSaves : public testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the saves as another user";
    if (std::system("command -v setpriv > /dev/null") != 0) GTEST_SKIP() << "setpriv is not installed";
    fs::permissions(folder_.Path(), fs::perms(0755));
    // The build tree may lie where uid 65534 cannot go (a clone under /root).
    saver_ = folder_.Path() / "settings_saver";
    fs::copy_file(SETTINGS_SAVER, saver_);
  }

  // A folder of `mode` inside the test folder, owned by root (`byNobody`: by uid 65534).
  fs::path Folder(const std::string& name, fs::perms mode, bool byNobody) const {
    fs::path path = folder_.Path() / name;
    fs::create_directory(path);
    fs::permissions(path, mode);
    if (byNobody) {
      EXPECT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
    return path;
  }

  static void PutFile(const fs::path& path, const std::string& bytes, fs::perms mode, bool byNobody) {
    WriteBytes(path, bytes);
    fs::permissions(path, mode);
    if (byNobody) {
      EXPECT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
    }
  }

  struct Saved {
    int exitCode;
    std::string errorOutput;
  };

  // `settings_saver fill` run in `where` as `user` (its own group, no others),
  // after `prelude` (shell commands that apply to the saver alone). Its standard
  // error goes through a pipe, which no file-size limit cuts short.
  Saved Save(const fs::path& where, int fill, const std::string& prelude = "", uid_t user = kNobody) const {
    const fs::path errors = folder_.Path() / "errors", code = folder_.Path() / "code";
    const std::string id = std::to_string(user);
    const std::string as = user == kRoot ? "" : "setpriv --reuid " + id + " --regid " + id + " --clear-groups ";
    const std::string command = "cd '" + where.string() + "' && " + as + "sh -c '(" + prelude + " exec " +
                                saver_.string() + " " + std::to_string(fill) + "); echo $?' 2>&1 > '" +
                                code.string() + "' | cat > '" + errors.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Saved saved{std::atoi(ReadBytes(code).c_str()), ReadBytes(errors)};
    fs::remove(errors);
    fs::remove(code);
    return saved;
  }

  static struct stat Status(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
  }

  static mode_t Mode(const fs::path& path) { return Status(path).st_mode & 07777; }

  TestFolder folder_;
  fs::path saver_;  // a copy of settings_saver that uid 65534 can run
};

TEST_F(RealSaves, AFolderThatRefusesNewFilesStillTakesTheSaveOfAWritableFile) {
  const fs::path game = Folder("game", fs::perms(0755), false);
  PutFile(game / "SETUP.GRA", std::string(500, 'x'), fs::perms(0600), true);  // longer than a record
  const Saved saved = Save(game, 0x22);
  EXPECT_EQ(saved.exitCode, 0) << saved.errorOutput;
  EXPECT_EQ(ReadBytes(game / "SETUP.GRA"), Record(0x22));
  EXPECT_EQ(Mode(game / "SETUP.GRA"), 0600u);
  EXPECT_EQ(folder_.Names(game.filename()), std::vector<std::string>{"SETUP.GRA"});
}

TEST_F(RealSaves, WhatCannotBeWrittenEndsWithErrorFiveAndTheFileAsItWas) {
  const struct {
    const char* name;
    bool folderWritable, fileThere;
    fs::perms fileMode;
  } cases[] = {
      {"a read-only file in a writable folder", true, true, fs::perms(0444)},
      {"a read-only folder without the file", false, false, fs::perms(0644)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path game = Folder(c.name, fs::perms(0755), c.folderWritable);
    if (c.fileThere) PutFile(game / "SETUP.GRA", kOld, c.fileMode, true);
    const Saved saved = Save(game, 0x22);
    EXPECT_EQ(saved.exitCode, 5);
    EXPECT_EQ(saved.errorOutput, "Runtime error 005 at Rewrite(SETUP.GRA).\n");
    EXPECT_EQ(ReadBytes(game / "SETUP.GRA"), c.fileThere ? kOld : "");
    EXPECT_EQ(folder_.Names(game.filename()).size(), c.fileThere ? 1u : 0u);
  }
}

// The link stays a link; the file it points to, in another folder, takes the
// record, with its own mode exactly (the umask would take group write away).
TEST_F(RealSaves, ALinkStaysALinkAndTheFilesModeIsKept) {
  const fs::path game = Folder("game", fs::perms(0755), true);
  const fs::path elsewhere = Folder("elsewhere", fs::perms(0755), true);
  PutFile(elsewhere / "settings", kOld, fs::perms(0660), true);
  fs::create_symlink("../elsewhere/settings", game / "SETUP.GRA");
  const Saved saved = Save(game, 0x33, "umask 022;");
  EXPECT_EQ(saved.exitCode, 0) << saved.errorOutput;
  EXPECT_TRUE(fs::is_symlink(game / "SETUP.GRA"));
  EXPECT_EQ(fs::read_symlink(game / "SETUP.GRA"), "../elsewhere/settings");
  EXPECT_EQ(ReadBytes(elsewhere / "settings"), Record(0x33));
  EXPECT_EQ(Mode(elsewhere / "settings"), 0660u);
  EXPECT_EQ(folder_.Names(game.filename()), std::vector<std::string>{"SETUP.GRA"});
  EXPECT_EQ(folder_.Names("elsewhere"), std::vector<std::string>{"settings"});
}

// Past the file-size limit the write fails: error 101, not a killed program.
TEST_F(RealSaves, AFileSizeLimitEndsWithError101) {
  for (const bool folderWritable : {true, false}) {
    SCOPED_TRACE(folderWritable ? "beside the file" : "in place");
    const fs::path game = Folder(folderWritable ? "writable" : "refusing", fs::perms(0755), folderWritable);
    PutFile(game / "SETUP.GRA", std::string(10, '\x11'), fs::perms(0644), true);  // must grow
    const Saved saved = Save(game, 0x44, "ulimit -f 0;");
    EXPECT_EQ(saved.exitCode, 101);
    EXPECT_EQ(saved.errorOutput, "Runtime error 101 at Write(SETUP.GRA).\n");
    EXPECT_EQ(ReadBytes(game / "SETUP.GRA"), std::string(10, '\x11'));
    EXPECT_EQ(folder_.Names(game.filename()), std::vector<std::string>{"SETUP.GRA"});
  }
}

// Two programs saving at the same moment, many times over: each ends normally,
// and the file is always one of the two records, whole.
TEST_F(RealSaves, TwoSavesAtOnceEachEndWholeAndTheFileIsOneOfThem) {
  for (const bool folderWritable : {true, false}) {
    SCOPED_TRACE(folderWritable ? "beside the file" : "in place");
    const fs::path game = Folder(folderWritable ? "writable" : "refusing", fs::perms(0755), folderWritable);
    PutFile(game / "SETUP.GRA", kOld, fs::perms(0644), true);
    const fs::path codes = folder_.Path() / "codes";
    const std::string saver = saver_.string();
    std::string command = "cd '" + game.string();
    command += "' && setpriv --reuid 65534 --regid 65534 --clear-groups sh -c 'fails=0; for i in $(seq 40); do ";
    command += saver + " 85 & a=$!; ";
    command += saver + " 170 & b=$!; wait $a || fails=$((fails+1)); wait $b || fails=$((fails+1)); ";
    command += "done; echo $fails' > '" + codes.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(codes), "0\n");
    const std::string file = ReadBytes(game / "SETUP.GRA");
    EXPECT_TRUE(file == Record(85) || file == Record(170)) << file.size() << " bytes";
    EXPECT_EQ(folder_.Names(game.filename()), std::vector<std::string>{"SETUP.GRA"});
  }
}

// A save writes only into a regular file: SETUP.GRA as a FIFO, or as a link to a
// device or a folder, ends with error 5 and all of them as they were, for root too.
TEST_F(RealSaves, ADeviceAFifoOrAFolderIsNeverWrittenInto) {
  enum class Kind { Fifo, Device, Folder };
  for (const uid_t saver : {kNobody, kRoot}) {
    for (const Kind kind : {Kind::Fifo, Kind::Device, Kind::Folder}) {
      SCOPED_TRACE(testing::Message() << "saver " << saver << ", kind " << static_cast<int>(kind));
      const fs::path game = Folder("game", fs::perms(0755), true);
      const fs::path odd = folder_.Path() / "odd";
      switch (kind) {
        case Kind::Fifo:
          ASSERT_EQ(mkfifo((game / "SETUP.GRA").c_str(), 0666), 0);
          break;
        case Kind::Device:
          ASSERT_EQ(mknod(odd.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);  // as /dev/null
          fs::create_symlink(odd, game / "SETUP.GRA");
          break;
        case Kind::Folder:
          Folder("odd", fs::perms(0777), true);
          fs::create_symlink("../odd", game / "SETUP.GRA");
          break;
      }
      const Saved saved = Save(game, 0x31, "", saver);
      EXPECT_EQ(saved.exitCode, 5);
      EXPECT_EQ(saved.errorOutput, "Runtime error 005 at Rewrite(SETUP.GRA).\n");
      switch (kind) {
        case Kind::Fifo:
          EXPECT_TRUE(fs::is_fifo(fs::symlink_status(game / "SETUP.GRA")));
          break;
        case Kind::Device:
          EXPECT_TRUE(fs::is_character_file(fs::symlink_status(odd)));
          break;
        case Kind::Folder:
          EXPECT_TRUE(fs::is_empty(odd));
          break;
      }
      EXPECT_EQ(folder_.Names("game"), std::vector<std::string>{"SETUP.GRA"});
      fs::remove_all(game);
      fs::remove_all(odd);
    }
  }
}

// A save keeps who owns the file and all its names: a file of another owner, or
// with a second name, is rewritten in place; a file of the saver takes its group
// and mode to the new file, or is rewritten in place where the saver cannot give
// that group.
TEST_F(RealSaves, TheFilesOwnerGroupModeAndHardLinksAreKept) {
  const struct {
    const char* name;
    uid_t saver, owner;
    gid_t group;
    fs::perms mode;
    bool secondName;
    bool inPlace;  // the same file (inode) afterwards, so its ACLs and attributes too
  } cases[] = {
      {"root saving a player's file", kRoot, kNobody, kNobody, fs::perms(0640), false, true},
      {"root saving a player's file with a second name", kRoot, kNobody, kNobody, fs::perms(0604), true, true},
      {"the player saving a file with a second name", kNobody, kNobody, kNobody, fs::perms(0644), true, true},
      {"root saving its file of the player's group", kRoot, kRoot, kNobody, fs::perms(02660), false, false},
      {"the player saving its file of a group it is not in", kNobody, kNobody, kOtherUser, fs::perms(0664), false,
       true},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path game = Folder("game" + std::to_string(index++), fs::perms(0755), true);
    const fs::path file = game / "SETUP.GRA", other = game / "other name";
    WriteBytes(file, kOld);
    ASSERT_EQ(chown(file.c_str(), c.owner, c.group), 0);
    fs::permissions(file, c.mode);
    if (c.secondName) fs::create_hard_link(file, other);
    const struct stat before = Status(file);
    const Saved saved = Save(game, 0x55, "", c.saver);
    EXPECT_EQ(saved.exitCode, 0) << saved.errorOutput;
    EXPECT_EQ(ReadBytes(file), Record(0x55));
    const struct stat after = Status(file);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(after.st_gid, c.group);
    EXPECT_EQ(after.st_mode & 07777, static_cast<mode_t>(c.mode));
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace);
    if (c.secondName) {
      EXPECT_EQ(ReadBytes(other), Record(0x55));
    }
    EXPECT_EQ(folder_.Names(game.filename()).size(), c.secondName ? 2u : 1u);
    // The owner can still save after root did.
    if (c.owner == kNobody) {
      EXPECT_EQ(Save(game, 0x66).exitCode, 0);
      EXPECT_EQ(ReadBytes(file), Record(0x66));
    }
  }
}

// A small file system of its own, mounted for one test and taken away after it.
class SmallMount {
 public:
  SmallMount(fs::path where, const std::string& options) : where_(std::move(where)) {
    fs::create_directory(where_);
    mounted_ = mount("vyx-test", where_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallMount() {
    if (mounted_) umount2(where_.c_str(), MNT_DETACH);
  }
  SmallMount(const SmallMount&) = delete;
  SmallMount& operator=(const SmallMount&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// Files of `size` bytes in `folder` until the file system takes no more.
void FillUp(const fs::path& folder, size_t size) {
  for (int i = 0;; ++i) {
    const int fd = open((folder / ("filler" + std::to_string(i))).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return;
    const std::string block(size, 'f');
    const bool full = write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size());
    close(fd);
    if (full) return;
  }
}

// No room on the disk for a new file, but the file itself can be written over.
TEST_F(RealSaves, AFullDiskTakesTheSaveInPlace) {
  const struct {
    const char* name;
    const char* options;
    size_t fillerSize;
  } cases[] = {
      {"no blocks left", "size=256k,nr_inodes=1000", 64 * 1024},
      {"no inodes left", "size=4m,nr_inodes=16", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path game = folder_.Path() / "full";
    const SmallMount mount(game, c.options);
    if (!mount.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    ASSERT_EQ(chown(game.c_str(), kNobody, kNobody), 0);
    PutFile(game / "SETUP.GRA", kOld, fs::perms(0644), true);
    FillUp(game, c.fillerSize);
    const Saved saved = Save(game, 0x77);
    EXPECT_EQ(saved.exitCode, 0) << saved.errorOutput;
    EXPECT_EQ(ReadBytes(game / "SETUP.GRA"), Record(0x77));
    for (const std::string& name : folder_.Names(game.filename()))
      EXPECT_TRUE(name == "SETUP.GRA" || name.starts_with("filler")) << name;
  }
}

// A save killed before it could clean up left its temporary file: the next save
// removes it when it is the saver's own and older than a minute, and nothing else.
TEST_F(RealSaves, ASaveRemovesTheStaleTemporaryFilesOfEarlierSaves) {
  const fs::path game = Folder("game", fs::perms(0755), true);
  PutFile(game / "SETUP.GRA", kOld, fs::perms(0644), true);
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  const struct {
    const char* name;
    uid_t owner;
    bool old, removed;
  } files[] = {
      {"SETUP.GRA.k3Zq9A", kNobody, true, true},
      {"SETUP.GRA.Pw7xQ2", kNobody, false, false},    // a save under way now
      {"SETUP.GRA.m4Nb8C", kOtherUser, true, false},  // another user's
      {"SETUP.GRA.old-01", kNobody, true, false},     // not a save's name
      {"SETUP.GRA.abc", kNobody, true, false},
      {"OTHER.GRA.a1b2c3", kNobody, true, false},
  };
  for (const auto& f : files) {
    PutFile(game / f.name, "left", fs::perms(0600), false);
    ASSERT_EQ(chown((game / f.name).c_str(), f.owner, f.owner), 0);
    if (f.old) fs::last_write_time(game / f.name, old);
  }
  const Saved saved = Save(game, 0x12);
  EXPECT_EQ(saved.exitCode, 0) << saved.errorOutput;
  EXPECT_EQ(ReadBytes(game / "SETUP.GRA"), Record(0x12));
  for (const auto& f : files) EXPECT_EQ(fs::exists(game / f.name), !f.removed) << f.name;
  EXPECT_EQ(folder_.Names("game").size(), 1 + std::size(files) - 1);
}

// A save held up between its write and its rename for over a minute (a stopped
// process, a suspend) keeps its temporary file while another save runs beside it:
// both end normally, and the file holds the record of the one that finished last.
TEST_F(RealSaves, ASaveHeldUpForOverAMinuteKeepsItsFileBesideAnotherSave) {
  const fs::path game = Folder("game", fs::perms(0755), true);
  PutFile(game / "SETUP.GRA", kOld, fs::perms(0644), true);
  const pid_t held = fork();
  ASSERT_GE(held, 0);
  if (held == 0) {
    if (chdir(game.c_str()) == 0 && setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0)
      execl(saver_.c_str(), saver_.c_str(), "85", "stop", nullptr);
    _exit(127);
  }
  int status = 0;
  ASSERT_EQ(waitpid(held, &status, WUNTRACED), held);
  ASSERT_TRUE(WIFSTOPPED(status)) << "the first save ended before its rename: " << status;
  std::vector<std::string> names = folder_.Names("game");
  std::erase(names, "SETUP.GRA");
  ASSERT_EQ(names.size(), 1u) << "the held save's temporary file";
  const fs::path heldFile = game / names.front();
  // Seventy seconds on, told by the file's time rather than waited for.
  fs::last_write_time(heldFile, fs::file_time_type::clock::now() - std::chrono::seconds(70));

  const Saved beside = Save(game, 170);
  EXPECT_EQ(beside.exitCode, 0) << beside.errorOutput;
  EXPECT_EQ(ReadBytes(game / "SETUP.GRA"), Record(170));
  EXPECT_TRUE(fs::exists(heldFile)) << "the other save removed the held save's file";

  ASSERT_EQ(kill(held, SIGCONT), 0);
  ASSERT_EQ(waitpid(held, &status, 0), held);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the held save failed";
  EXPECT_EQ(ReadBytes(game / "SETUP.GRA"), Record(85));
  EXPECT_EQ(folder_.Names("game"), std::vector<std::string>{"SETUP.GRA"});
}

// Links are followed to the file at their end, each relative target from the
// link's own folder; every link stays as it was.
TEST_F(RealSaves, ChainsOfLinksLeadTheSaveToTheirFile) {
  const fs::path top = folder_.Path();
  const std::string abs = top.string();
  struct Link {
    const char* at;
    std::string target;
  };
  const struct {
    const char* name;
    std::vector<Link> links;  // the first is game/SETUP.GRA
    const char* file;         // where the record lands; nullptr: nowhere
    int code;
  } cases[] = {
      {"a relative link", {{"game/SETUP.GRA", "data/settings"}}, "game/data/settings", 0},
      {"an absolute link", {{"game/SETUP.GRA", abs + "/store/settings"}}, "store/settings", 0},
      {"relative links through other folders",
       {{"game/SETUP.GRA", "../links/deeper/a"}, {"links/deeper/a", "../../store/settings"}},
       "store/settings",
       0},
      {"an absolute link to a relative one",
       {{"game/SETUP.GRA", abs + "/links/b"}, {"links/b", "deeper/settings"}},
       "links/deeper/settings",
       0},
      {"a relative link to an absolute one",
       {{"game/SETUP.GRA", "../links/c"}, {"links/c", abs + "/store/settings"}},
       "store/settings",
       0},
      {"a link inside the game folder",
       {{"game/SETUP.GRA", "data/link"}, {"game/data/link", "../../store/settings"}},
       "store/settings",
       0},
      {"three links",
       {{"game/SETUP.GRA", "../links/e"}, {"links/e", "deeper/f"}, {"links/deeper/f", "../../store/settings"}},
       "store/settings",
       0},
      {"a link to a file not there yet", {{"game/SETUP.GRA", "../store/new"}}, "store/new", 0},
      {"links in a circle", {{"game/SETUP.GRA", "../links/d"}, {"links/d", "../game/SETUP.GRA"}}, nullptr, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* folder : {"game", "game/data", "store", "links", "links/deeper"})
      Folder(folder, fs::perms(0755), true);
    for (const char* file : {"game/data/settings", "store/settings", "links/deeper/settings"})
      PutFile(top / file, kOld, fs::perms(0644), true);
    for (const Link& link : c.links) fs::create_symlink(link.target, top / link.at);
    const Saved saved = Save(top / "game", 0x21);
    EXPECT_EQ(saved.exitCode, c.code) << saved.errorOutput;
    for (const Link& link : c.links) {
      EXPECT_TRUE(fs::is_symlink(top / link.at)) << link.at;
      EXPECT_EQ(fs::read_symlink(top / link.at), link.target) << link.at;
    }
    for (const char* file : {"game/data/settings", "store/settings", "links/deeper/settings", "store/new"}) {
      if (c.file && std::string(c.file) == file) {
        EXPECT_EQ(ReadBytes(top / file), Record(0x21)) << file;
      } else if (fs::exists(top / file)) {
        EXPECT_EQ(ReadBytes(top / file), kOld) << file;
      }
    }
    for (const char* folder : {"game", "game/data", "store", "links", "links/deeper"})
      for (const std::string& name : folder_.Names(folder))
        EXPECT_EQ(name.find(".GRA."), std::string::npos) << folder << "/" << name;
    for (const char* folder : {"game", "store", "links"}) fs::remove_all(top / folder);
  }
}

}  // namespace
