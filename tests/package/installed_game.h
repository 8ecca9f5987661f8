#pragma once
// The game installed by `cmake --install` into a temporary prefix, once per test
// process, and its launchers run by ordinary users (setpriv to their uid, a
// temporary HOME of their own).
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "run_command.h"

// The prefix of the installed tree (games/, lib/games/vyx/, share/...), readable by
// every user; removed when the test process ends.
const std::filesystem::path& InstalledPrefix();
std::filesystem::path InstalledDataFolder();  // share/games/vyx

// An ordinary user with a home folder of their own. Runs get only the environment
// given here: HOME (unless unset), PATH, and what `environment` adds.
class Player {
 public:
  explicit Player(uid_t uid = 65534, const std::string& homeName = "home");
  ~Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  const std::filesystem::path& Home() const { return home_; }
  // Where the launchers put the game by default: HOME/.local/share/vyx.
  std::filesystem::path GameFolder() const { return home_ / ".local/share/vyx"; }

  // The command that runs `program` (a path) as this player.
  std::vector<std::string> Command(const std::string& program, const std::vector<std::string>& arguments = {},
                                   const std::vector<std::string>& environment = {}) const;
  void UnsetHome() { withHome_ = false; }

 private:
  uid_t uid_;
  std::filesystem::path root_, home_;
  bool withHome_ = true;
};

// What a folder holds, to tell that nothing in it changed: each entry's kind,
// bytes or link target, mode, inode and modification time.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder);
