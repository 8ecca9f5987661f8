/*
 * Makes a uniquely named folder under the system's temporary directory, copies the asked game
 * files in, and makes it the current directory of the whole process until destruction. The file
 * methods join names to the stored path, so they do not depend on the current directory.
 */
#include "test_folder.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "file_bytes.h"

namespace fs = std::filesystem;

TestFolder::TestFolder(const std::vector<std::string>& gameFiles) : previous_(fs::current_path()) {
  std::string pattern = (fs::temp_directory_path() / "vyx-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so path_ can be taken from the pattern
  // only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  for (const auto& name : gameFiles) CopyFromGame(name);
  fs::current_path(path_);
}

TestFolder::~TestFolder() {
  std::error_code ec;
  // The process leaves before its folder is deleted. The error_code overloads report failures
  // without throwing, which a destructor must not do.
  fs::current_path(previous_, ec);
  // Read-only leftovers of a test must not stop the clean-up.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (const auto& entry : fs::recursive_directory_iterator(path_, ec))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

std::vector<std::string> TestFolder::Names(const std::string& sub) const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(sub.empty() ? path_ : path_ / sub))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void TestFolder::CopyFromGame(const std::string& name) const {
  fs::copy_file(fs::path(VYX_GAME_DIR) / name, path_ / name, fs::copy_options::overwrite_existing);
}

void TestFolder::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TestFolder::ReadFile(const std::string& name) const { return ReadBytes(path_ / name); }

bool TestFolder::Exists(const std::string& name) const { return fs::exists(path_ / name); }
