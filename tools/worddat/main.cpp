// vyx-worddat EASY.txt HARD.txt GAME_DIR: writes GAME_DIR/Vyx1.dat and Vyx2.dat,
// or fails (and writes nothing) when a list is not fit for the game.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "word_lists.h"

namespace fs = std::filesystem;

namespace {

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return true;
}

// Beside the target first, so a failed build never leaves a half-written file.
bool WriteFile(const fs::path& path, const std::string& bytes) {
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << bytes) || !out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s EASY.txt HARD.txt GAME_DIR\n", argv[0]);
    return 2;
  }
  const fs::path easyPath = argv[1], hardPath = argv[2], gameDir = argv[3];
  std::string easyText, hardText;
  for (const auto& [path, text] : {std::pair{&easyPath, &easyText}, std::pair{&hardPath, &hardText}}) {
    if (!ReadText(*path, *text)) {
      std::fprintf(stderr, "%s: cannot read the word list\n", path->c_str());
      return 1;
    }
  }
  const WordFiles files =
      ConvertWordLists(easyText, easyPath.filename().string(), hardText, hardPath.filename().string());
  if (!files.error.empty()) {
    std::fprintf(stderr, "%s\n", files.error.c_str());
    return 1;
  }
  for (const auto& [name, bytes] : {std::pair{"Vyx1.dat", &files.easy}, std::pair{"Vyx2.dat", &files.hard}}) {
    if (!WriteFile(gameDir / name, *bytes)) {
      std::fprintf(stderr, "%s: cannot write\n", (gameDir / name).c_str());
      return 1;
    }
  }
  return 0;
}
