// Saves on the real system, as an ordinary user (uid 65534 through setpriv):
// a folder that refuses new files, a symbolic link, the file's mode, a file-size
// limit, two saves at once. SETUP.GRA is always the old record or the new one,
// whole, and no other file is ever left in the folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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
    const fs::path path = folder_.Path() / name;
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

  // `settings_saver fill` run in `where` as uid 65534, after `prelude` (shell
  // commands that apply to the saver alone). Its standard error goes through a
  // pipe, which no file-size limit cuts short.
  Saved Save(const fs::path& where, int fill, const std::string& prelude = "") const {
    const fs::path errors = folder_.Path() / "errors", code = folder_.Path() / "code";
    const std::string command = "cd '" + where.string() +
                                "' && setpriv --reuid 65534 --regid 65534 --clear-groups sh -c '(" + prelude +
                                " exec " + saver_.string() + " " + std::to_string(fill) + "); echo $?' 2>&1 > '" +
                                code.string() + "' | cat > '" + errors.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    Saved saved{std::atoi(ReadBytes(code).c_str()), ReadBytes(errors)};
    fs::remove(errors);
    fs::remove(code);
    return saved;
  }

  static mode_t Mode(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
  }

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

// A link's target as written in the table: "@" stands for the row's folder.
std::string Target(const fs::path& row, const std::string& target) {
  return target.starts_with('@') ? row.string() + target.substr(1) : target;
}

// Chains of links, each relative target read from its own link's folder: the file
// at the end takes the record, every link stays as it was, no file appears elsewhere.
TEST_F(RealSaves, AChainOfLinksSavesToTheFileAtItsEnd) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link (from the row's folder) -> target
    std::string file;                                        // where the chain ends
  } chains[] = {
      {"a link to a link beside its file",
       {{"game/SETUP.GRA", "../a/link"}, {"a/link", "settings"}},
       "a/settings"},
      {"a link two folders down",
       {{"game/SETUP.GRA", "../a/b/link"}, {"a/b/link", "../../c/settings"}},
       "c/settings"},
      {"a link inside the game folder",
       {{"game/SETUP.GRA", "saved/link"}, {"game/saved/link", "../../a/settings"}},
       "a/settings"},
      {"three links",
       {{"game/SETUP.GRA", "../a/link"}, {"a/link", "b/link"}, {"a/b/link", "../settings"}},
       "a/settings"},
      {"an absolute link to a relative one",
       {{"game/SETUP.GRA", "@/a/link"}, {"a/link", "settings"}},
       "a/settings"},
  };
  int rowNumber = 0;
  for (const auto& chain : chains) {
    SCOPED_TRACE(chain.name);
    const fs::path row = Folder("chain" + std::to_string(++rowNumber), fs::perms(0755), true);
    // Every folder of the chain belongs to uid 65534, so a save may go beside the file.
    const auto makeFolders = [&](const fs::path& inRow) {
      fs::create_directories(row / inRow.parent_path());
      for (fs::path part = inRow.parent_path(); !part.empty(); part = part.parent_path()) {
        EXPECT_EQ(chown((row / part).c_str(), kNobody, kNobody), 0);
      }
    };
    std::vector<std::string> expected = {chain.file};
    makeFolders(chain.file);
    PutFile(row / chain.file, kOld, fs::perms(0644), true);
    for (const auto& [link, target] : chain.links) {
      makeFolders(link);
      fs::create_symlink(Target(row, target), row / link);
      expected.push_back(link);
    }
    const Saved saved = Save(row / "game", 0x55);
    EXPECT_EQ(saved.exitCode, 0) << saved.errorOutput;
    EXPECT_EQ(ReadBytes(row / chain.file), Record(0x55));
    for (const auto& [link, target] : chain.links) {
      EXPECT_TRUE(fs::is_symlink(row / link)) << link;
      EXPECT_EQ(fs::read_symlink(row / link).string(), Target(row, target));
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(row)) {
      if (!entry.is_directory() || entry.is_symlink())
        files.push_back(entry.path().lexically_relative(row).string());
    }
    std::sort(files.begin(), files.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
  }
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
    const std::string command = "cd '" + game.string() +
                                "' && setpriv --reuid 65534 --regid 65534 --clear-groups sh -c '"
                                "fails=0; for i in $(seq 40); do " + saver + " 85 & a=$!; " + saver +
                                " 170 & b=$!; wait $a || fails=$((fails+1)); wait $b || fails=$((fails+1)); "
                                "done; echo $fails' > '" + codes.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(codes), "0\n");
    const std::string file = ReadBytes(game / "SETUP.GRA");
    EXPECT_TRUE(file == Record(85) || file == Record(170)) << file.size() << " bytes";
    EXPECT_EQ(folder_.Names(game.filename()), std::vector<std::string>{"SETUP.GRA"});
  }
}

}  // namespace
