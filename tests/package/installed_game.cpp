/*
 * Installs the build once into a temporary prefix, gives each Player a home folder of its own, and
 * records folder contents for comparison. Tests take a launcher's path from the prefix, wrap it
 * with Player::Command to run under that user's id, and compare Snapshot results from before and
 * after. The prefix is shared by the whole process, while a Player's folder lasts as long as the
 * object.
 */
#include "installed_game.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// mkdtemp fills in the X's in place, so pattern holds the real path afterwards.
fs::path MakeTempFolder(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  // Other users must reach what lies inside.
  fs::permissions(pattern, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  return pattern;
}

// prefix is initialized before the constructor body, which installs into it.
struct Installation {
  fs::path prefix = MakeTempFolder("vyx-install");
  Installation() {
    const auto result = RunCommand({"cmake", "--install", VYX_BINARY_DIR, "--prefix", prefix.string()});
    if (result.code != 0) throw std::runtime_error("cmake --install failed: " + result.err);
  }
  ~Installation() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(prefix, ignored);
  }
};

}  // namespace

const fs::path& InstalledPrefix() {
  // The first call runs the install; later calls reuse it until the process exits.
  static const Installation installation;
  return installation.prefix;
}

fs::path InstalledDataFolder() { return InstalledPrefix() / "share/games/vyx"; }

Player::Player(uid_t uid, const std::string& homeName)
    : uid_(uid), root_(MakeTempFolder("vyx-player")), home_(root_ / homeName) {
  fs::create_directories(home_);
  if (chown(home_.c_str(), uid_, uid_) != 0) throw std::runtime_error("chown failed");
}

Player::~Player() {
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

std::vector<std::string> Player::Command(const std::string& program, const std::vector<std::string>& arguments,
                                         const std::vector<std::string>& environment) const {
  const std::string id = std::to_string(uid_);
  // setpriv switches user and group, then env -i drops the inherited environment, so a test sees
  // only the variables given here.
  std::vector<std::string> command = {"setpriv",        "--reuid", id,   "--regid",           id,
                                      "--clear-groups", "env",     "-i", "PATH=/usr/bin:/bin"};
  if (withHome_) command.push_back("HOME=" + home_.string());
  command.insert(command.end(), environment.begin(), environment.end());
  command.push_back(program);
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

// A folder that cannot be opened gives an empty map. Inode and mtime are recorded, so a file
// rewritten with the same bytes still differs.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    struct stat info {};
    // lstat describes a link itself, not its target.
    if (lstat(it->path().c_str(), &info) != 0) continue;
    std::ostringstream text;
    text << std::oct << info.st_mode << std::dec << " inode " << info.st_ino << " uid " << info.st_uid << " mtime "
         << info.st_mtim.tv_sec << "." << info.st_mtim.tv_nsec << " ";
    if (S_ISLNK(info.st_mode))
      text << "-> " << fs::read_symlink(it->path(), ec).string();
    else if (S_ISREG(info.st_mode))
      text << ReadBytes(it->path());
    entries[fs::relative(it->path(), folder).string()] = text.str();
  }
  return entries;
}
