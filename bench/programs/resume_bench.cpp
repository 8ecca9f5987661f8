// How long Vyx takes to resume a tournament interrupted at its last word, printed as
// "name value" lines:
//   resume_bench [runs]    (default 20; run in a folder with the game's files)
//   resume_bench journal   leaves SETUP.GRA and the journal of a tournament stopped at
//                          word 20 in the folder (for the page's figure, bench/web)
// A tournament is played headless up to the first guess of word 20 and stopped
// there, as a kill would, leaving its journal; then Vyx starts again, is answered T,
// and the time is taken from its start to the first wait after the journal's input
// has been played back (the moment the player sees the word again).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "game_state.h"
#include "platform/headless/headless_device.h"
#include "platform/journal.h"
#include "platform/program.h"
#include "settings.h"
#include "shell/shell.h"

namespace {

using Clock = std::chrono::steady_clock;
struct Stopped {};

// Keys every 100 virtual ms answer every wait; the run stops at word 20.
class Player : public platform::HeadlessDevice {
 public:
  Player() : HeadlessDevice(Keys()) {}
  void Poll(int maxWaitMs) override {
    if (game.wordNumber == 20 && game.rowY == 28) throw Stopped{};
    HeadlessDevice::Poll(maxWaitMs);
  }

 private:
  static platform::Script Keys() {
    platform::Script script;
    script.Key('\r').After(4000).Key('a').After(500).Keys("Ala\rOla\r");
    const char cycle[] = "BCDE\r ";
    for (int i = 0; i < 60 * 60 * 10; ++i) script.At(6000 + i * 100).Key(static_cast<unsigned char>(cycle[i % 6]));
    return script;
  }
};

// Vyx answered T; stopped at its first step once the journal is played back.
class Resumer : public platform::HeadlessDevice {
 public:
  Resumer() : HeadlessDevice(platform::Script().Key('t')) {}
  void Poll(int maxWaitMs) override {
    Live();
    HeadlessDevice::Poll(maxWaitMs);
  }
  void SleepUntil(int64_t deadlineMs) override {
    Live();
    HeadlessDevice::SleepUntil(deadlineMs);
  }

 private:
  // The journal device hands its first live step to this one.
  void Live() {
    if (game.wordNumber == 20) throw Stopped{};
  }
};

}  // namespace

int main(int argc, char** argv) {
  const bool journalOnly = argc > 1 && std::string_view(argv[1]) == "journal";
  const int runs = journalOnly ? 1 : argc > 1 ? std::atoi(argv[1]) : 20;
  GameSettings defaults;
  DefaultSettings(defaults);
  std::vector<double> ms;
  for (int run = 0; run < runs; ++run) {
    {
      platform::HeadlessDevice writer;
      RunProgram(writer, [&] {
        gameSettings = defaults;
        gameSettings.wordLevel = 3;  // random letters: the same every run, no word list needed
        SaveSettings();
      });
    }
    Player player;
    try {
      RunProgram(player, VyxMain);
    } catch (const Stopped&) {
    }
    if (!std::filesystem::exists(platform::kJournalFileName)) {
      std::fprintf(stderr, "no journal was left\n");
      return 1;
    }
    if (journalOnly) return 0;
    Resumer resumer;
    const auto start = Clock::now();
    try {
      RunProgram(resumer, VyxMain);
      std::fprintf(stderr, "the resumed run ended before word 20\n");
      return 1;
    } catch (const Stopped&) {
    }
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    std::filesystem::remove(platform::kJournalFileName);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("resume_last_word_ms %.1f %.1f\n", ms[ms.size() / 2], ms.back());
}
