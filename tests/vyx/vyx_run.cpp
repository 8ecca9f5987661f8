/*
 * Runs the game on a headless device and reads back what the run left: the settings file, the text
 * rows and the framebuffer. The VyxRun constructor fills a scratch folder, Run queues a script on
 * the device and hands it to RunHeadless, and the other functions look at the folder or the
 * picture afterwards. AgeFile has to come before the run for FileWritten to tell a new write from
 * the constructor's own.
 */
#include "vyx_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/raster.h"
#include "shell/shell.h"
#include "text_screen.h"

namespace fs = std::filesystem;

GameSettings RecordWithControlMode(uint8_t controlMode) {
  GameSettings record;
  DefaultSettings(record);
  record.controlMode = controlMode;
  return record;
}

platform::Script SkipTitle() { return platform::Script().Key(13); }

// The script comes by value, so the steps go onto a copy and the caller's own script stays as it
// was.
platform::Script PointAndClick(platform::Script script, int x, int y) {
  script.Move(x, y).After(20).Click(x, y);
  return script;
}

VyxRun::VyxRun(const GameSettings& record) : VyxRun(RecordBytes(record)) {}

// The bytes are written as given, whatever their length or content, so a test can start from a
// damaged file.
VyxRun::VyxRun(const std::string& fileBytes) : folder_(kGraphicsFiles) {
  folder_.WriteFile(kSettingsFileName, fileBytes);
  // A run left waiting in a polling loop after its script fails soon.
  device_.SetIdleBudgetMs(5'000);
}

RunResult VyxRun::Run(const platform::Script& script) {
  device_.AddEvents(script);
  return RunHeadless(device_, VyxMain);
}

void VyxRun::Stop(const platform::Script& script, int64_t afterMs) {
  platform::Script stop = script;
  // The wait counts from the script's last event: a last key at 3000 ms with the default 500 puts
  // the Break at 3500 ms.
  stop.After(afterMs).Break();
  // 255 is the code of a run ended by Ctrl-Break; a run that ended by itself earlier brings
  // another code and fails here.
  EXPECT_EQ(Run(stop).exitCode, 255) << "the run ended before the script had led it anywhere";
}

std::string VyxRun::FileBytes() const { return folder_.ReadFile(kSettingsFileName); }

namespace {
// One fixed time, a year back, shared by AgeFile and FileWritten so that both compare against the
// same moment.
const fs::file_time_type kLongAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
}

void VyxRun::AgeFile() const { fs::last_write_time(folder_.Path() / kSettingsFileName, kLongAgo); }

bool VyxRun::FileWritten() const {
  // The hour of margin absorbs any rounding of the stored time, while a real write lands about a
  // year later. If the file is gone, last_write_time throws.
  return fs::last_write_time(folder_.Path() / kSettingsFileName) > kLongAgo + std::chrono::hours(1);
}

// ---- pictures -------------------------------------------------------------------

Picture CurrentPicture() {
  const auto& frame = platform::Frame();
  // A copy of the whole frame, so later drawing leaves it unchanged. The single pointer range
  // relies on the rows lying one after another without gaps.
  return Picture(&frame.pixels[0][0], &frame.pixels[0][0] + platform::kScreenWidth * platform::kScreenHeight);
}

bool Box::Inside(const Box& outer) const {
  // An empty box lies inside any other, so a picture that did not change passes such a check.
  // Equal edges count as inside.
  return Empty() || (x1 >= outer.x1 && y1 >= outer.y1 && x2 <= outer.x2 && y2 <= outer.y2);
}

uint8_t PixelAt(const Picture& picture, int x, int y) { return picture[y * platform::kScreenWidth + x]; }

namespace {
// The box is clipped to the screen, so PixelAt, which checks nothing, gets valid positions: {-5,
// -5, 2, 1} visits x 0 to 2 and y 0 to 1, six pixels.
template <class Each>
void ForEachPixel(const Box& box, Each each) {
  for (int y = std::max(box.y1, 0); y <= std::min(box.y2, platform::kScreenHeight - 1); ++y)
    for (int x = std::max(box.x1, 0); x <= std::min(box.x2, platform::kScreenWidth - 1); ++x) each(x, y);
}
}  // namespace

int CountColour(const Picture& picture, uint8_t colour, const Box& box) {
  int count = 0;
  ForEachPixel(box, [&](int x, int y) { count += PixelAt(picture, x, y) == colour; });
  return count;
}

std::set<uint8_t> ColoursIn(const Picture& picture, const Box& box) {
  std::set<uint8_t> colours;
  ForEachPixel(box, [&](int x, int y) { colours.insert(PixelAt(picture, x, y)); });
  return colours;
}

Box ChangedBox(const Picture& before, const Picture& after) {
  // Starts inside out, so the first differing pixel sets all four edges. Changes at (10, 20) and
  // (30, 5) give {10, 5, 30, 20}; with no change x2 stays -1 and the box is Empty.
  Box box{platform::kScreenWidth, platform::kScreenHeight, -1, -1};
  ForEachPixel(kWholeScreen, [&](int x, int y) {
    if (PixelAt(before, x, y) == PixelAt(after, x, y)) return;
    box.x1 = std::min(box.x1, x);
    box.y1 = std::min(box.y1, y);
    box.x2 = std::max(box.x2, x);
    box.y2 = std::max(box.y2, y);
  });
  return box;
}

std::set<uint8_t> ChangedColours(const Picture& before, const Picture& after) {
  std::set<uint8_t> colours;
  ForEachPixel(kWholeScreen, [&](int x, int y) {
    // A pixel going from 14 to 0 adds 0, not 14, so erasing shows up as the background colour.
    if (PixelAt(before, x, y) != PixelAt(after, x, y)) colours.insert(PixelAt(after, x, y));
  });
  return colours;
}

// ---- screens --------------------------------------------------------------------

std::string TrimmedRow(platform::HeadlessDevice& device, int row) { return Trimmed(device.TextRow(row)); }

Screen CurrentScreen(platform::HeadlessDevice& device) {
  if (!device.InGraphics()) {
    // The whole row has to match, the 24 leading blanks included, since only trailing blanks are
    // trimmed.
    if (TrimmedRow(device, 7) == std::string(24, ' ') + "Co chcesz ustawic ?:") return Screen::SettingsMenu;
    if (TrimmedRow(device, 10).find("Podaj imie gracza") != std::string::npos) return Screen::NameEntry;
    return Screen::TextOther;
  }
  const Picture picture = CurrentPicture();
  // Each has its own title colour up top: the menu's yellow "V y x", the list's green title.
  const Box top{150, 10, 500, 80};
  const Box entries{200, 220, 480, 345};
  // Both areas must show their colour, so a title without its entries is still GraphicsOther. The
  // menu is tested first and wins if a picture meets both conditions.
  if (CountColour(picture, 14, top) > 0 && CountColour(picture, 4, entries) > 0) return Screen::MainMenu;
  if (CountColour(picture, 2, top) > 0 && CountColour(picture, 14, {180, 200, 480, 345}) > 0)
    return Screen::ScoreList;
  return Screen::GraphicsOther;
}

// GoogleTest finds this overload by its name and argument type and uses it when a comparison of
// screens fails.
void PrintTo(Screen screen, std::ostream* out) {
  switch (screen) {
    case Screen::MainMenu:
      *out << "the main menu";
      return;
    case Screen::ScoreList:
      *out << "the score list";
      return;
    case Screen::SettingsMenu:
      *out << "the settings menu";
      return;
    case Screen::NameEntry:
      *out << "the name entry";
      return;
    case Screen::TextOther:
      *out << "another text screen";
      return;
    case Screen::GraphicsOther:
      *out << "another picture";
      return;
  }
}
