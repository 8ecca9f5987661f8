#pragma once
// One Vyx run on the headless backend, in a scratch folder holding the driver,
// the fonts and a given SETUP.GRA; and what the tests look at afterwards.
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "headless_run.h"
#include "platform/headless/headless_device.h"
#include "settings.h"
#include "settings_bytes.h"
#include "test_folder.h"

GameSettings RecordWithControlMode(uint8_t controlMode);

// The title sequence: without a skip the main menu follows at 15 s; Enter typed
// ahead ends it at its first skip check, at 1 s.
inline constexpr int64_t kTitleMs = 15'000;
// Typed at the start: the title is skipped and the main menu takes over at 1 s.
platform::Script SkipTitle();

// The pointer comes to (x, y) first and is clicked there 20 ms later, as a hand
// does it: the menus test the position they read before they see the button.
platform::Script PointAndClick(platform::Script script, int x, int y);

// The main menu's entries, at the middle of their click areas.
inline constexpr int kMenuX = 300;
inline constexpr int kStartY = 235, kSettingsY = 265, kScoreListY = 295, kExitY = 325;

class VyxRun {
 public:
  explicit VyxRun(const GameSettings& record = RecordWithControlMode(0));
  explicit VyxRun(const std::string& fileBytes);

  platform::HeadlessDevice& Device() { return device_; }
  const TestFolder& Folder() const { return folder_; }

  RunResult Run(const platform::Script& script);
  // Runs `script` and stops the run with Ctrl-Break `afterMs` after its last
  // event, leaving the screen where the script led. Fails unless so stopped.
  void Stop(const platform::Script& script, int64_t afterMs = 500);

  std::string FileBytes() const;
  GameSettings FileRecord() const { return RecordFrom(FileBytes()); }
  // SETUP.GRA's modification time is put far in the past, so a later write shows.
  void AgeFile() const;
  bool FileWritten() const;

 private:
  TestFolder folder_;
  platform::HeadlessDevice device_;
};

// ---- what the screens show ----------------------------------------------------

// The framebuffer as palette indices, row by row.
using Picture = std::vector<uint8_t>;
Picture CurrentPicture();

struct Box {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;  // inclusive; empty when x2 < x1
  bool Empty() const { return x2 < x1; }
  bool Inside(const Box& outer) const;
};
inline constexpr Box kWholeScreen{0, 0, 639, 479};

uint8_t PixelAt(const Picture& picture, int x, int y);
int CountColour(const Picture& picture, uint8_t colour, const Box& box = kWholeScreen);
std::set<uint8_t> ColoursIn(const Picture& picture, const Box& box = kWholeScreen);
// The bounding box of the pixels that differ, and the colours they have in `after`.
Box ChangedBox(const Picture& before, const Picture& after);
std::set<uint8_t> ChangedColours(const Picture& before, const Picture& after);

// The screen the run was left on.
enum class Screen { MainMenu, ScoreList, SettingsMenu, NameEntry, TextOther, GraphicsOther };
Screen CurrentScreen(platform::HeadlessDevice& device);
void PrintTo(Screen screen, std::ostream* out);  // for test messages

// A text-screen line, trailing blanks cut.
std::string TrimmedRow(platform::HeadlessDevice& device, int row);
