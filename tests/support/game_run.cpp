/*
 * Runs game code with graphics started on a headless device and turns the screen and the board
 * into values a test can compare. RunStep goes through RunOnGraphics, which goes through
 * RunHeadless, and copies the picture while the program is still running. The board helpers work
 * on BoardMarks directly and turn cell numbers, counted from 1, into its indexes, counted from 0.
 */
#include "game_run.h"

#include <algorithm>
#include <stdexcept>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/random.h"
#include "platform/raster.h"
#include "player_fields.h"

void WatchedDevice::Poll(int maxWaitMs) {
  // The limit comes first and the hook second, so an exception from either ends the run before the
  // base class moves the clock.
  limits_.Step(NowMs());
  if (onStep) onStep();
  if (maxWaitMs > 0 && !platform::KeyWaiting() && onInputPoll) {
    onInputPoll();
    // A key typed by the hook makes the wait 0: the base class is not asked to wait for input that
    // is already there.
    if (platform::KeyWaiting()) maxWaitMs = 0;
  }
  HeadlessDevice::Poll(maxWaitMs);
}

void WatchedDevice::SleepUntil(int64_t deadlineMs) {
  limits_.Step(NowMs());
  if (onStep) onStep();
  HeadlessDevice::SleepUntil(deadlineMs);
}

RunResult RunOnGraphics(platform::HeadlessDevice& device, const std::function<void()>& body, uint64_t seed) {
  return RunHeadless(
      device,
      [&] {
        Randomize();
        InitGraph(game.graphDriver, game.graphMode, "");
        if (!platform::GraphicsActive()) throw std::runtime_error("graphics did not start");
        body();
      },
      seed);
}

Picture CurrentPicture() {
  Picture picture;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) picture[y][x] = platform::GetPixel(x, y);
  return picture;
}

// A step that runs out of script leaves finished false, endMs -1 and the picture all 0; other
// exceptions go on to the caller.
StepRun RunStep(platform::HeadlessDevice& device, const std::function<void()>& step, uint64_t seed) {
  StepRun run;
  try {
    RunOnGraphics(
        device,
        [&] {
          step();
          run.endMs = device.NowMs();
          run.picture = CurrentPicture();
        },
        seed);
    run.finished = true;
  } catch (const platform::ScriptExhausted&) {
  }
  return run;
}

bool ShowsText(const Picture& picture, int x, int y, int colour, std::string_view text, int font, int size) {
  std::vector<std::pair<int, int>> pixels;
  platform::HeadlessDevice device;
  int16_t driver = 0, mode = 0;
  RunHeadless(device, [&] {
    InitGraph(driver, mode, "");
    SetTextStyle(font, 0, size);
    SetColor(15);
    OutTextXY(x, y, text);
    for (int py = 0; py < 480; ++py)
      for (int px = 0; px < 640; ++px)
        if (platform::GetPixel(px, py) == 15) pixels.emplace_back(px, py);
  });
  // all_of is true for an empty list, so a text that sets no pixels would otherwise count as
  // shown.
  if (pixels.empty()) return false;
  return std::ranges::all_of(pixels,
                             [&](const auto& pixel) { return picture[pixel.second][pixel.first] == colour; });
}

void SetCrossedCells(int player, std::initializer_list<int> cells) {
  for (int i = 0; i < 25; ++i) BoardMarks(player)[i] = 0;
  for (int cell : cells) BoardMarks(player)[cell - 1] = 1;
}

void CrossAllBut(int player, std::initializer_list<int> openCells) {
  for (int i = 0; i < 25; ++i) BoardMarks(player)[i] = 1;
  for (int cell : openCells) BoardMarks(player)[cell - 1] = 0;
}

std::vector<int> CrossedCells(int player) {
  std::vector<int> cells;
  for (int i = 0; i < 25; ++i)
    if (BoardMarks(player)[i] == 1) cells.push_back(i + 1);
  return cells;
}

// Cells run row by row, five to a row, 30 pixels apart. Cell 7 of player 2 is row 1, column 1, so
// its corner is (500, 250).
std::pair<int, int> CellCorner(int player, int cell) {
  const int row = (cell - 1) / 5, column = (cell - 1) % 5;
  return {470 + 30 * column, (player == 1 ? 20 : 220) + 30 * row};
}

uint8_t MarkPixel(const Picture& picture, int player, int cell) {
  const auto [x, y] = CellCorner(player, cell);
  return picture[y + 7][x + 7];
}

uint8_t ScreenMarkPixel(int player, int cell) {
  const auto [x, y] = CellCorner(player, cell);
  return platform::GetPixel(x + 7, y + 7);
}
