// The Debian source package: debian/control against the build's own list of
// packages, and dpkg-buildpackage in two clean clones of the committed tree, in
// two folders under the umasks 022 and 077, each from the release tarball of
// tools/release-tarball.sh. The two give the same .debs byte for byte; the one
// with its tests (dh_auto_test) is checked by lintian and its autopkgtest script
// runs against its package, unpacked.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "installed_game.h"

namespace fs = std::filesystem;

namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

std::string Architecture() { return FirstLine(RunCommand({"dpkg", "--print-architecture"}).out); }

// The packages named in a Debian relation field, without versions, profiles or
// architectures: "a (>= 1) <!nocheck>, b" gives {a, b}.
std::set<std::string> PackageNames(const std::string& field) {
  std::set<std::string> names;
  std::istringstream items(field);
  for (std::string item; std::getline(items, item, ',');) {
    std::istringstream words(item);
    std::string name;
    if (words >> name) names.insert(name);
  }
  return names;
}

// debian/control's Build-Depends, as one line.
std::string BuildDepends() {
  std::istringstream control(ReadBytes(fs::path(VYX_SOURCE_DIR) / "debian/control"));
  std::string field;
  bool in = false;
  for (std::string line; std::getline(control, line);) {
    if (line.starts_with("Build-Depends:")) {
      in = true;
      field = line.substr(line.find(':') + 1);
    } else if (in && !line.empty() && line[0] == ' ') {
      field += line;
    } else {
      in = false;
    }
  }
  return field;
}

// The packages tools/install-deps.sh installs for building and playing (its first list).
std::set<std::string> InstalledForTheBuild() {
  const std::string script = ReadBytes(fs::path(VYX_SOURCE_DIR) / "tools/install-deps.sh");
  const auto start = script.find("packages=(");
  const auto end = script.find(')', start);
  std::istringstream words(script.substr(start + 10, end - start - 10));
  std::set<std::string> names;
  for (std::string word; words >> word;) names.insert(word);
  return names;
}

// What the build needs is named once: debian/control asks for what install-deps.sh
// installs, less the compiler and make that every Debian build has (build-essential),
// and with debhelper.
TEST(DebianControl, BuildDependsOnWhatInstallDepsInstalls) {
  std::set<std::string> expected = InstalledForTheBuild();
  ASSERT_TRUE(expected.contains("libsdl2-dev")) << "install-deps.sh's list was not found";
  expected.erase("g++");
  expected.erase("make");
  expected.insert("debhelper-compat");
  EXPECT_EQ(PackageNames(BuildDepends()), expected);
}

// A folder every user can read, removed at the end.
class Folder {
 public:
  explicit Folder(const std::string& name) : player_(0, name) {}
  const fs::path& Path() const { return player_.Home(); }

 private:
  Player player_;
};

struct Build {
  fs::path folder;  // holds the clone vyx/ and, beside it, what dpkg-buildpackage writes
  CommandResult result;
};

// A clone of the committed tree in `folder`, its release tarball as the upstream
// one beside it, and dpkg-buildpackage run there under `umask`; then CPack's
// package of a build of the clone without tests, in cpack/.
Build BuildPackage(const fs::path& folder, const std::string& umask, const std::string& options, int jobs) {
  Build build{folder, {}};
  // $1 the folder, $2 the tree to clone, $3 the umask, $4 DEB_BUILD_OPTIONS, $5 jobs, $6 the version.
  constexpr const char* kScript = R"(set -e; umask "$3"; cd "$1"; git clone -q "$2" vyx
tarball=$(vyx/tools/release-tarball.sh HEAD .); mv "$tarball" "vyx_$6.orig.tar.xz"
(cd vyx && DEB_BUILD_OPTIONS="$4" dpkg-buildpackage -us -uc) > build.log 2>&1 || { tail -n 60 build.log >&2; exit 1; }
{ cmake -S vyx -B cpack -DBUILD_TESTING=OFF -DVYX_BENCHMARKS=OFF && cmake --build cpack -j"$5" &&
  (cd cpack && cpack -G DEB); } > cpack.log 2>&1 || { tail -n 60 cpack.log >&2; exit 1; })";
  build.result = RunCommand({"sh", "-c", kScript, "sh", folder.string(), VYX_SOURCE_DIR, umask, options,
                             std::to_string(jobs), VYX_VERSION},
                            {}, std::chrono::minutes(25));
  return build;
}

class SourcePackage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!ProgramAvailable("dpkg-buildpackage") || !ProgramAvailable("dh") || !ProgramAvailable("git")) return;
    if (RunCommand({"git", "-C", VYX_SOURCE_DIR, "rev-parse", "HEAD"}).code != 0) return;
    checked_ = new Folder("checked");
    plain_ = new Folder("plain-under-a-longer-name");
    const int jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    const std::string parallel = "parallel=" + std::to_string(jobs);
    // Side by side: one with its tests, one without under umask 077.
    auto withTests =
        std::async(std::launch::async, [&] { return BuildPackage(checked_->Path(), "022", parallel, jobs); });
    auto plain = std::async(std::launch::async,
                            [&] { return BuildPackage(plain_->Path(), "077", parallel + " nocheck", jobs); });
    checkedBuild_ = new Build(withTests.get());
    plainBuild_ = new Build(plain.get());
  }
  static void TearDownTestSuite() {
    delete checkedBuild_;
    delete plainBuild_;
    delete checked_;
    delete plain_;
  }

  void SetUp() override {
    if (!checkedBuild_) GTEST_SKIP() << "dpkg-buildpackage, debhelper or git is not installed, or no git tree";
    ASSERT_EQ(checkedBuild_->result.code, 0) << checkedBuild_->result.err;
    ASSERT_EQ(plainBuild_->result.code, 0) << plainBuild_->result.err;
  }

  static std::string Name(const std::string& kind) {
    if (kind == "deb") return "vyx_" VYX_VERSION "-" + Revision() + "_" + Architecture() + ".deb";
    if (kind == "dbgsym") return "vyx-dbgsym_" VYX_VERSION "-" + Revision() + "_" + Architecture() + ".deb";
    if (kind == "changes" || kind == "buildinfo")
      return "vyx_" VYX_VERSION "-" + Revision() + "_" + Architecture() + "." + kind;
    if (kind == "orig") return "vyx_" VYX_VERSION ".orig.tar.xz";
    return "vyx_" VYX_VERSION "-" + Revision() + "." + kind;
  }

  // debian/changelog's newest Debian revision.
  static std::string Revision() {
    const std::string top = FirstLine(ReadBytes(fs::path(VYX_SOURCE_DIR) / "debian/changelog"));
    std::smatch match;
    const std::regex version("^vyx \\([^-]+-([^)]+)\\)");
    return std::regex_search(top, match, version) ? match[1].str() : "";
  }

  static Folder *checked_, *plain_;
  static Build *checkedBuild_, *plainBuild_;
};

Folder *SourcePackage::checked_ = nullptr, *SourcePackage::plain_ = nullptr;
Build *SourcePackage::checkedBuild_ = nullptr, *SourcePackage::plainBuild_ = nullptr;

// The source package (its upstream tarball, the debian/ part and the .dsc) and
// the binary ones, listed in the .changes, which lintian passes without an error
// or a warning.
TEST_F(SourcePackage, BuildsSourceAndBinaryPackagesThatLintianPasses) {
  for (const char* kind : {"dsc", "debian.tar.xz", "orig", "deb", "dbgsym", "changes", "buildinfo"})
    EXPECT_TRUE(fs::exists(checked_->Path() / Name(kind))) << Name(kind) << " was not made";
  const std::string changes = ReadBytes(checked_->Path() / Name("changes"));
  for (const char* kind : {"dsc", "debian.tar.xz", "orig", "deb"})
    EXPECT_NE(changes.find(Name(kind)), std::string::npos) << Name(kind) << " is not in the .changes";
  if (!ProgramAvailable("lintian")) GTEST_SKIP() << "lintian is not installed";
  const auto lintian =
      RunCommand({"lintian", "--fail-on", "error,warning", (checked_->Path() / Name("changes")).string()}, {},
                 std::chrono::minutes(10));
  EXPECT_EQ(lintian.code, 0) << lintian.out << lintian.err;
  EXPECT_EQ(lintian.out.find("E: "), std::string::npos) << lintian.out;
  EXPECT_EQ(lintian.out.find("W: "), std::string::npos) << lintian.out;
}

// The dh_auto_test step ran the suites that need nothing but the build: CTest's
// summary of labels names none of the others.
TEST_F(SourcePackage, RanTheTestsThatNeedNoDisplayTerminalOrRoot) {
  const std::string log = ReadBytes(checked_->Path() / "build.log");
  EXPECT_NE(log.find("100% tests passed"), std::string::npos)
      << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);
  const auto summary = log.find("Label Time Summary:");
  ASSERT_NE(summary, std::string::npos) << "no label summary in the build's log";
  const std::string labels = log.substr(summary, log.find("Total Test time", summary) - summary);
  EXPECT_NE(labels.find("\ngolden "), std::string::npos) << labels;
  for (const char* label : {"window", "terminal", "web", "package", "root", "style", "fuzz"})
    EXPECT_EQ(labels.find(std::string("\n") + label + " "), std::string::npos) << label << " tests ran:\n"
                                                                               << labels;
}

// Two clones in two folders, built under two umasks (and one without its tests),
// give the same packages, from dpkg-buildpackage and from CPack alike.
TEST_F(SourcePackage, IsTheSameFromAnyCheckoutUnderAnyUmask) {
  for (const char* kind : {"deb", "dbgsym"})
    EXPECT_TRUE(ReadBytes(checked_->Path() / Name(kind)) == ReadBytes(plain_->Path() / Name(kind)))
        << Name(kind) << " differs between the two builds";
  const std::string cpack = "cpack/vyx_" VYX_VERSION "_" + Architecture() + ".deb";
  ASSERT_TRUE(fs::exists(checked_->Path() / cpack)) << cpack;
  EXPECT_TRUE(ReadBytes(checked_->Path() / cpack) == ReadBytes(plain_->Path() / cpack))
      << "CPack's packages differ between the two builds";
}

// Every folder of the package, built under umask 077, is 0755; every file 0644 or
// 0755.
TEST_F(SourcePackage, OpensEveryFolderToEveryUser) {
  std::istringstream listing(RunCommand({"dpkg-deb", "-c", (plain_->Path() / Name("deb")).string()}).out);
  int folders = 0;
  for (std::string line; std::getline(listing, line);) {
    const std::string mode = line.substr(0, 10), path = line.substr(line.find("./"));
    if (mode[0] == 'd') {
      ++folders;
      EXPECT_EQ(mode, "drwxr-xr-x") << path;
    } else if (mode[0] == '-') {
      EXPECT_TRUE(mode == "-rw-r--r--" || mode == "-rwxr-xr-x") << mode << " " << path;
    }
  }
  EXPECT_GT(folders, 10);
}

// debian/tests/play, the autopkgtest, against the package's tree where dpkg-deb
// unpacked it: the launchers answer as an ordinary user and Vyx plays in a window.
TEST_F(SourcePackage, PassesItsAutopkgtestScript) {
  if (!ProgramAvailable("xvfb-run") || !ProgramAvailable("xdotool"))
    GTEST_SKIP() << "xvfb-run or xdotool is not installed";
  const fs::path tree = checked_->Path() / "tree";
  ASSERT_EQ(RunCommand({"dpkg-deb", "-x", (checked_->Path() / Name("deb")).string(), tree.string()}).code, 0);
  const auto play = RunCommand(
      {"env", "GAMES=" + (tree / "usr/games").string(), (checked_->Path() / "vyx/debian/tests/play").string()}, {},
      std::chrono::minutes(3));
  EXPECT_EQ(play.code, 0) << play.out << play.err;
}

}  // namespace
