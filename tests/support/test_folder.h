#pragma once
// A scratch folder that a test runs a program in, as the program's current directory.
#include <filesystem>
#include <string>
#include <vector>

#include "game_files.h"
#include "settings_bytes.h"  // most tests that need a folder need a record too

class TestFolder {
 public:
  // Copies the named files of the built game folder (fonts, driver, word lists ...) in.
  explicit TestFolder(const std::vector<std::string>& gameFiles = {});
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;  // "" when missing
  bool Exists(const std::string& name) const;
  // The names in the folder (or in its subfolder `sub`), sorted: what a run left.
  std::vector<std::string> Names(const std::string& sub = "") const;
  void CopyFromGame(const std::string& name) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};
