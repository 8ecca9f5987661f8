#pragma once
// SETUP or ZORDAN started with --window on a private Xvfb screen: the window found
// by its title, keys typed into it, its picture compared with the text screen's.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "probe_process.h"
#include "test_folder.h"
#include "xvfb_test.h"

// The text screen a headless run left, as the window and the page draw it
// (the one text-screen renderer), 0xRRGGBB row by row, 640x400.
std::vector<uint32_t> TextScreenPicture();

class TextWindowTest : public XvfbTest {
 protected:
  // Starts `program` (in the game folder) with --window in `folder` and finds its
  // window by `title`; fails the test unless it is 640x400 times Scale().
  void Start(const std::string& program, const std::string& title, const std::filesystem::path& folder);
  void Key(const std::string& key);
  // A left click on the text cell (column, row), 1-based.
  void Click(int column, int row);
  // Waits for the window to show `expected` (640x400, scaled as the window is); false at the timeout.
  bool Shows(const std::vector<uint32_t>& expected, Ms timeout = Ms(8000));
  // The window's start scale on the fixture's screen.
  virtual int Scale() const { return 1; }

  std::optional<ProbeProcess> program_;
};
