// The Debian package as `cpack -G DEB` makes it: its metadata and files, the
// verdicts of lintian, desktop-file-validate and appstreamcli, and its tree run
// by an ordinary user where it was unpacked.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "installed_game.h"

namespace fs = std::filesystem;

namespace {

class DebPackage : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new Player(0, "package");  // a folder every user can read
    deb_ = MakePackage(folder_->Home(), "077");
    if (HasFatalFailure()) return;
    tree_ = folder_->Home() / "tree";
    ASSERT_EQ(RunCommand({"dpkg-deb", "-x", deb_.string(), tree_.string()}).code, 0);
  }
  static void TearDownTestSuite() { delete folder_; }

  // cpack as a builder runs it, with no SOURCE_DATE_EPOCH of their own, under `umask`.
  static fs::path MakePackage(const fs::path& folder, const std::string& umask = "022") {
    const auto result = RunCommand(
        {"sh", "-c", "umask " + umask + R"( && exec env -u SOURCE_DATE_EPOCH cpack -G DEB --config "$1" -B "$2")",
         "sh", std::string(VYX_BINARY_DIR) + "/CPackConfig.cmake", folder.string()});
    EXPECT_EQ(result.code, 0) << result.out << result.err;
    fs::path deb = folder / ("vyx_" VYX_VERSION "_" + Architecture() + ".deb");
    EXPECT_TRUE(fs::exists(deb)) << result.out;
    return deb;
  }

  // The command's output ends in a newline, which would otherwise end up inside the package's file
  // name.
  static std::string Architecture() {
    auto out = RunCommand({"dpkg", "--print-architecture"}).out;
    return out.substr(0, out.find('\n'));
  }

  // Keeps the first line of a control field. For Description that is the synopsis, without the
  // long text below it.
  static std::string Field(const std::string& name) {
    auto out = RunCommand({"dpkg-deb", "-f", deb_.string(), name}).out;
    return out.substr(0, out.find('\n'));
  }

  // A pointer, so that the folder is made in SetUpTestSuite and not during static initialization.
  static Player* folder_;
  static fs::path deb_, tree_;
};

Player* DebPackage::folder_ = nullptr;
fs::path DebPackage::deb_, DebPackage::tree_;

// Its name, section and runtime libraries; its files where Debian keeps a game's;
// man pages that show; and its own tree, where dpkg-deb unpacked it, run by an
// ordinary user: the launcher seeds the player's folder with links into that tree.
TEST_F(DebPackage, HoldsTheGameLaidOutForDebianWithWhatItNeeds) {
  EXPECT_EQ(Field("Package"), "vyx");
  EXPECT_EQ(Field("Version"), VYX_VERSION);
  EXPECT_EQ(Field("Section"), "games");
  EXPECT_EQ(Field("Priority"), "optional");
  EXPECT_EQ(Field("Description"), "Polish word-guessing quiz game for two players");
  const std::string depends = Field("Depends");
  for (const char* library : {"libsdl2-2.0-0", "libncursesw6", "libc6", "libstdc++6"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from: " << depends;

  std::set<std::string> files;
  std::istringstream listing(RunCommand({"dpkg-deb", "-c", deb_.string()}).out);
  for (std::string line; std::getline(listing, line);) {
    const auto path = line.substr(line.find("./") + 1);
    if (path.back() != '/') files.insert(path.substr(0, path.find(" -> ")));
  }
  std::set<std::string> expected = {"/usr/games/vyx",
                                    "/usr/games/vyx-setup",
                                    "/usr/games/vyx-zordan",
                                    "/usr/lib/games/vyx/Vyx",
                                    "/usr/lib/games/vyx/SETUP",
                                    "/usr/lib/games/vyx/SETUP-window",
                                    "/usr/lib/games/vyx/ZORDAN",
                                    "/usr/lib/games/vyx/ZORDAN-window",
                                    "/usr/share/games/vyx/Vyx1.dat",
                                    "/usr/share/games/vyx/Vyx2.dat",
                                    "/usr/share/games/vyx/EGAVGA.BGI",
                                    "/usr/share/games/vyx/TRIP.CHR",
                                    "/usr/share/games/vyx/SANS.CHR",
                                    "/usr/share/games/vyx/SETUP.GRA",
                                    "/usr/share/applications/org.example.vyx.game.desktop",
                                    "/usr/share/applications/org.example.vyx.setup.desktop",
                                    "/usr/share/applications/org.example.vyx.zordan.desktop",
                                    "/usr/share/metainfo/org.example.vyx.game.metainfo.xml",
                                    "/usr/share/icons/hicolor/scalable/apps/vyx.svg",
                                    "/usr/share/man/man6/vyx.6.gz",
                                    "/usr/share/man/man6/vyx-setup.6.gz",
                                    "/usr/share/man/man6/vyx-zordan.6.gz",
                                    "/usr/share/doc/vyx/copyright",
                                    "/usr/share/doc/vyx/changelog.gz",
                                    "/usr/share/lintian/overrides/vyx"};
  for (int size : {16, 32, 48, 64, 128, 256})
    expected.insert("/usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                    "/apps/vyx.png");
  EXPECT_EQ(files, expected);

  // Each icon is the size its folder names, in colour with transparency (PNG type 6).
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const std::string folder = std::to_string(size) + "x" + std::to_string(size);
    const std::string png = ReadBytes(tree_ / "usr/share/icons/hicolor" / folder / "apps/vyx.png");
    ASSERT_GT(png.size(), 26u) << folder;
    const auto big32 = [&](size_t at) {
      return static_cast<int>(static_cast<uint8_t>(png[at]) << 24 | static_cast<uint8_t>(png[at + 1]) << 16 |
                              static_cast<uint8_t>(png[at + 2]) << 8 | static_cast<uint8_t>(png[at + 3]));
    };
    EXPECT_EQ(png.substr(12, 4), "IHDR") << folder;
    EXPECT_EQ(big32(16), size) << folder;
    EXPECT_EQ(big32(20), size) << folder;
    EXPECT_EQ(png[25], 6) << folder;
  }

  for (const char* page : {"vyx", "vyx-setup", "vyx-zordan"}) {
    const auto man =
        RunCommand({"env", "MANWIDTH=80", "man", "-l", (tree_ / "usr/share/man/man6" / page).string() + ".6.gz"});
    EXPECT_EQ(man.code, 0) << page << "\n" << man.err;
    EXPECT_NE(man.out.find(std::string(page) + " - "), std::string::npos) << man.out;
    EXPECT_NE(man.out.find("EXIT STATUS"), std::string::npos) << page;
  }

  Player player;
  const auto result = RunCommand(player.Command((tree_ / "usr/games/vyx-zordan").string()));
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.err, "ZORDAN: standard input and output must be a terminal.\n");
  EXPECT_EQ(fs::read_symlink(player.GameFolder() / "EGAVGA.BGI"), tree_ / "usr/share/games/vyx/EGAVGA.BGI");
  EXPECT_TRUE(fs::is_regular_file(player.GameFolder() / "SETUP.GRA"));
}

// The copyright file (debian/copyright, the same in both packages) read as the
// format says: for each source file the last Files paragraph whose pattern
// matches it ('*' also matches '/') gives its copyright. Vyx's own code and data
// are the Vyx developers' under the MIT licence (Expat), whose text is LICENSE's;
// the glyph tables and word lists keep their sources' licences; the licence of
// the Hershey fonts, which the build converts, is named for the whole package;
// each licence named has its text.
TEST_F(DebPackage, TheCopyrightFileGivesEachFileItsOwners) {
  std::vector<std::map<std::string, std::string>> paragraphs(1);
  const std::string text = ReadBytes(tree_ / "usr/share/doc/vyx/copyright");
  EXPECT_TRUE(text == ReadBytes(fs::path(VYX_SOURCE_DIR) / "debian/copyright"));
  std::istringstream copyright(text);
  std::string field;
  for (std::string line; std::getline(copyright, line);) {
    if (line.empty()) {
      paragraphs.emplace_back();
    } else if (line[0] == ' ') {
      paragraphs.back()[field] += "\n" + line;
    } else {
      field = line.substr(0, line.find(':'));
      paragraphs.back()[field] = line.substr(line.find(':') + 1);
    }
  }
  std::map<std::string, std::string> licenceTexts;
  for (const auto& paragraph : paragraphs)
    if (paragraph.contains("License") && paragraph.at("License").find('\n') != std::string::npos) {
      const std::string& licence = paragraph.at("License");
      licenceTexts[licence.substr(1, licence.find('\n') - 1)] = licence.substr(licence.find('\n') + 1);
    }

  // The MIT licence as LICENSE words it, from "Permission" on.
  ASSERT_TRUE(licenceTexts.contains("Expat"));
  std::string expat;
  std::istringstream lines(licenceTexts.at("Expat"));
  for (std::string line; std::getline(lines, line);) expat += line == " ." ? "\n" : line.substr(1) + "\n";
  const std::string licence = ReadBytes(fs::path(VYX_SOURCE_DIR) / "LICENSE");
  EXPECT_EQ(expat, licence.substr(licence.find("Permission is hereby granted")));

  const std::string whole = paragraphs.front()["License"];
  for (const char* name : {"Expat", "u-vga16", "BSD-2-clause", "hershey-license"}) {
    EXPECT_NE(whole.find(name), std::string::npos) << name << " is not named for the package: " << whole;
    EXPECT_TRUE(licenceTexts.contains(name)) << "no text for the licence " << name;
  }

  const auto owners = [&](const std::string& file) {
    const std::map<std::string, std::string>* last = nullptr;
    for (const auto& paragraph : paragraphs) {
      if (!paragraph.contains("Files")) continue;
      std::istringstream patterns(paragraph.at("Files"));
      for (std::string pattern; patterns >> pattern;)
        if (fnmatch(pattern.c_str(), file.c_str(), 0) == 0) last = &paragraph;
    }
    return last;
  };
  struct Owner {
    const char* file;
    const char* holder;
    std::vector<std::string> licences;
  };
  const Owner kOwners[] = {
      {"game/main.cpp", "the Vyx developers", {"Expat"}},
      {"setup/main.cpp", "the Vyx developers", {"Expat"}},
      {"packaging/launcher.sh.in", "the Vyx developers", {"Expat"}},
      {"tools/bgi/main.cpp", "the Vyx developers", {"Expat"}},
      {"tools/fonts/hershey_to_chr.cpp", "the Vyx developers", {"Expat"}},
      {"packaging/man/vyx.6", "the Vyx developers", {"Expat"}},
      {"common/platform/font_glyphs_8x8.cpp", "Bolkhovityanov", {"Expat", "u-vga16"}},
      {"common/platform/font_glyphs_8x16.cpp", "Bolkhovityanov", {"Expat", "u-vga16"}},
      {"data/words/easy.txt", "Marcin Miłkowski", {"Expat", "BSD-2-clause"}},
      {"data/words/hard.txt", "Marcin Miłkowski", {"Expat", "BSD-2-clause"}},
  };
  for (const auto& expected : kOwners) {
    ASSERT_TRUE(fs::exists(fs::path(VYX_SOURCE_DIR) / expected.file)) << expected.file;
    const auto* paragraph = owners(expected.file);
    ASSERT_NE(paragraph, nullptr) << expected.file << " has no Files paragraph";
    EXPECT_NE(paragraph->at("Copyright").find(expected.holder), std::string::npos)
        << expected.file << " is given to" << paragraph->at("Copyright");
    const std::string licence = paragraph->at("License");
    for (const auto& name : expected.licences) {
      EXPECT_NE(licence.find(name), std::string::npos) << expected.file << ": " << licence;
      EXPECT_TRUE(licenceTexts.contains(name)) << "no text for the licence " << name;
    }
  }
}

// Each validator is run where it is installed (the test command installs them),
// at its strictest: nothing is reported but the overrides the package documents.
TEST_F(DebPackage, PassesLintianDesktopFileValidateAndAppstreamcli) {
  if (!ProgramAvailable("lintian") || !ProgramAvailable("desktop-file-validate") ||
      !ProgramAvailable("appstreamcli"))
    GTEST_SKIP() << "lintian, desktop-file-utils or appstream is not installed";
  const auto lintian = RunCommand(
      {"lintian", "--display-info", "--pedantic", "--fail-on", "error,warning,info,pedantic", deb_.string()});
  EXPECT_EQ(lintian.code, 0) << lintian.out << lintian.err;
  EXPECT_EQ(lintian.out, "");
  for (const char* entry :
       {"org.example.vyx.game.desktop", "org.example.vyx.setup.desktop", "org.example.vyx.zordan.desktop"}) {
    const auto desktop =
        RunCommand({"desktop-file-validate", (tree_ / "usr/share/applications" / entry).string()});
    EXPECT_EQ(desktop.code, 0) << entry << "\n" << desktop.out << desktop.err;
    EXPECT_EQ(desktop.out, "") << entry;
  }
  // With the network too: the metainfo names no address that does not exist.
  const auto metainfo = RunCommand({"appstreamcli", "validate", "--pedantic",
                                    (tree_ / "usr/share/metainfo/org.example.vyx.game.metainfo.xml").string()});
  EXPECT_EQ(metainfo.code, 0) << metainfo.out << metainfo.err;
  for (const char* kind : {"E: ", "W: ", "I: ", "P: "})
    EXPECT_EQ(metainfo.out.find(kind), std::string::npos) << metainfo.out;
}

// Every folder of the package, made under umask 077, is 0755 and every file 0644 or 0755.
TEST_F(DebPackage, OpensEveryFolderToEveryUser) {
  std::istringstream listing(RunCommand({"dpkg-deb", "-c", deb_.string()}).out);
  for (std::string line; std::getline(listing, line);) {
    const std::string mode = line.substr(0, 10), path = line.substr(line.find("./"));
    if (mode[0] == 'd') {
      EXPECT_EQ(mode, "drwxr-xr-x") << path;
    } else if (mode[0] == '-') {
      EXPECT_TRUE(mode == "-rw-r--r--" || mode == "-rwxr-xr-x") << mode << " " << path;
    }
  }
}

// Made again from the same build under umask 022, the package is the same byte for byte.
TEST_F(DebPackage, IsTheSameWhenMadeAgainUnderAnyUmask) {
  const Player again(0, "again");
  const fs::path deb = MakePackage(again.Home());
  if (HasFailure()) return;
  EXPECT_TRUE(ReadBytes(deb) == ReadBytes(deb_)) << "two packages from one build differ";
}

}  // namespace
