#pragma once
// Game code run headless on the graphics screen, watched at every wait and poll.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "headless_run.h"
#include "platform/headless/headless_device.h"
#include "run_limits.h"

class WatchedDevice : public platform::HeadlessDevice {
 public:
  using HeadlessDevice::HeadlessDevice;
  // Every step of a wait or a poll, before the clock moves on.
  std::function<void()> onStep;
  // The game polls for input and no key is waiting: a player may type now (PushKey).
  std::function<void()> onInputPoll;

  void Poll(int maxWaitMs) override;
  void SleepUntil(int64_t deadlineMs) override;
  const RunLimits& Limits() const { return limits_; }

 private:
  RunLimits limits_;
};

// Thrown from onStep to end a run once the test has seen what it looks for.
struct StopRun {};

// One program run: graphics started with game.graphDriver/graphMode, then `body`.
// GameState is left as the test set it.
RunResult RunOnGraphics(platform::HeadlessDevice& device, const std::function<void()>& body, uint64_t seed = 1);

using Picture = std::array<std::array<uint8_t, 640>, 480>;
Picture CurrentPicture();

// A step of the game run on graphics (RunOnGraphics) that may be left waiting for
// input the script does not give: whether it returned, and then when and on what picture.
struct StepRun {
  bool finished = false;
  int64_t endMs = -1;
  Picture picture{};
};
StepRun RunStep(platform::HeadlessDevice& device, const std::function<void()>& step, uint64_t seed = 1);

// True when every pixel that `text` sets, drawn at (x, y) in the font and size, has
// `colour` in `picture`. Renders the text in a run of its own: call it between runs.
bool ShowsText(const Picture& picture, int x, int y, int colour, std::string_view text, int font = 0,
               int size = 1);

// Board cells counted from 1, as the game's rules name them.
void SetCrossedCells(int player, std::initializer_list<int> cells);
void CrossAllBut(int player, std::initializer_list<int> openCells);
std::vector<int> CrossedCells(int player);
inline const std::vector<int> kPreMarkedCells = {4, 6, 7, 9, 17, 19, 20, 22};

// The top-left pixel of a board cell (1..25) on screen.
std::pair<int, int> CellCorner(int player, int cell);
// A pixel inside a number mark but clear of the cell's number: brown when the cell
// is crossed out, blue when open or erased.
uint8_t MarkPixel(const Picture& picture, int player, int cell);
uint8_t ScreenMarkPixel(int player, int cell);  // on the screen as it is now
