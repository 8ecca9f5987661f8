// Headless speed of whole tournaments, printed as "name value" lines:
//   tournament_bench [seconds]    (default 5; run in a folder with EGAVGA.BGI and the fonts)
// Player against player, random-letter words, keyboard only; a key every 100 ms of
// virtual time ("BCDE", Enter, space) answers every wait of a tournament.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "game_state.h"
#include "platform/graphics.h"
#include "platform/headless/headless_device.h"
#include "platform/program.h"
#include "platform/random.h"
#include "settings.h"
#include "shell/shell.h"

namespace {

constexpr int64_t kKeyEveryMs = 100;
constexpr int64_t kScriptMs = 60 * 60 * 1000;  // far longer than a tournament

platform::Script Player() {
  platform::Script script;
  script.Keys("Ala\rOla\r");
  const char cycle[] = "BCDE\r ";
  for (int64_t i = 0; i * kKeyEveryMs < kScriptMs; ++i)
    script.At(1000 + i * kKeyEveryMs).Key(static_cast<unsigned char>(cycle[i % (sizeof cycle - 1)]));
  return script;
}

// One tournament from the name entry to the result; the virtual ms it took.
int64_t PlayOne(const platform::Script& player, uint64_t seed) {
  platform::HeadlessDevice device(player);
  device.SetSeed(seed);
  int64_t virtualMs = 0;
  const int code = RunProgram(device, [&] {
    game = GameState{};
    Randomize();
    DefaultSettings(gameSettings);
    CopySettingsIn(gameSettings, game);
    game.controlMode = 0;
    game.playersMode = PlayerVsPlayer;
    game.wordLevel = RandomLetters;
    InitGraph(game.graphDriver, game.graphMode, "");
    PlayTournament();
    virtualMs = device.NowMs();
  });
  if (code != 0 || virtualMs == 0) {
    std::fprintf(stderr, "tournament %llu ended with code %d\n", static_cast<unsigned long long>(seed), code);
    std::exit(1);
  }
  return virtualMs;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  const platform::Script player = Player();
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  int count = 0;
  int64_t virtualMs = 0;
  double wall = 0;
  do {
    virtualMs += PlayOne(player, static_cast<uint64_t>(count) + 1);
    ++count;
    wall = std::chrono::duration<double>(Clock::now() - start).count();
  } while (wall < seconds);
  std::printf("tournaments %d\n", count);
  std::printf("tournaments_per_second %.2f\n", count / wall);
  std::printf("virtual_minutes_per_tournament %.1f\n", virtualMs / 60000.0 / count);
}
