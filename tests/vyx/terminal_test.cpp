// The built Vyx started from a real terminal (tmux) where graphics cannot start:
// the error reaches the terminal once, whether it went there as console text or
// on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tmux_session.h"
#include "vyx_run.h"

namespace {

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(VyxInATerminal, WithoutTheDriverFileTheGraphicsErrorShowsOnceAndEndsWithCode1) {
  if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TestFolder folder({"TRIP.CHR", "SANS.CHR"});  // no EGAVGA.BGI
  const std::string settings = RecordBytes(RecordWithControlMode(0));
  folder.WriteFile(kSettingsFileName, settings);
  TmuxSession vyx(std::filesystem::path(VYX_GAME_DIR) / "Vyx", folder.Path());
  EXPECT_EQ(vyx.WaitForExit(), 1);
  const std::string screen = vyx.Capture();
  EXPECT_EQ(Occurrences(screen, "BGI Error: Graphics not initialized (use InitGraph)"), 1u) << screen;
  EXPECT_EQ(folder.ReadFile(kSettingsFileName), settings);
}

}  // namespace
