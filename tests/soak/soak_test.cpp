// Monkey runs: whole programs under random input on the virtual clock. No run may
// hang, crash, break an invariant of the game, or leave SETUP.GRA other than the
// record its run makes: the score list, the names and the options checked.
#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "game_watch.h"
#include "headless_run.h"
#include "monkey.h"
#include "settings.h"
#include "setup_shell.h"
#include "shell/shell.h"
#include "test_folder.h"

namespace {

// The record holds each option as one byte, so values no menu offers, such as 200 or 255, can be
// written as well.
std::string Settings(int controlMode, int playersMode, int wordLevel, int computerIq) {
  GameSettings settings;
  DefaultSettings(settings);
  settings.controlMode = static_cast<uint8_t>(controlMode);
  settings.playersMode = static_cast<uint8_t>(playersMode);
  settings.wordLevel = static_cast<uint8_t>(wordLevel);
  settings.computerIq = static_cast<uint8_t>(computerIq);
  return RecordBytes(settings);
}

// SETUP.GRA after a Vyx run: the game's list (names cut to 10), best first,
// its options as their low bytes, the control mode as it was read.
void ExpectVyxRecord(const std::string& bytes, const GameSettings& before) {
  // Stops this function before bytes of the wrong length are decoded; the calling test goes on
  // with its next checks.
  ASSERT_EQ(bytes.size(), 190u);
  const GameSettings saved = RecordFrom(bytes);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(saved.scores[i].name.Text(), game.scoreNames[i].Text().substr(0, 10)) << "place " << i + 1;
    EXPECT_EQ(int16_t{saved.scores[i].score}, game.scoreValues[i]) << "place " << i + 1;
    if (i > 0) {
      EXPECT_GE(int16_t{saved.scores[i - 1].score}, int16_t{saved.scores[i].score}) << "place " << i + 1;
    }
  }
  EXPECT_EQ(saved.playersMode, static_cast<uint8_t>(game.playersMode));
  EXPECT_EQ(saved.wordLevel, static_cast<uint8_t>(game.wordLevel));
  EXPECT_EQ(saved.computerIq, static_cast<uint8_t>(game.computerIq));
  EXPECT_EQ(saved.controlMode, before.controlMode);
  EXPECT_EQ(saved.noteText.Text(), before.noteText.Text());
}

// SETUP.GRA after a SETUP run: the list as it was or reset (five empty names with
// score 0), each option as it was or one its menu offers, the note at most 120.
void ExpectSetupRecord(const std::string& bytes, const GameSettings& before) {
  ASSERT_EQ(bytes.size(), 190u);
  const GameSettings saved = RecordFrom(bytes);
  // Both flags start true and each of the five places can only clear them, so a list that is
  // partly old and partly reset fails. A list that was empty before satisfies both.
  bool kept = true, reset = true;
  for (int i = 0; i < 5; ++i) {
    kept = kept && saved.scores[i].name.Text() == before.scores[i].name.Text() &&
           int16_t{saved.scores[i].score} == int16_t{before.scores[i].score};
    reset = reset && saved.scores[i].name.Text().empty() && int16_t{saved.scores[i].score} == 0;
  }
  EXPECT_TRUE(kept || reset) << "the score list is neither the old one nor reset";
  // A value outside the menu's range passes only if it was in the file before: an old 3 may stay
  // 3, but a 0 may not become 3.
  EXPECT_TRUE(saved.controlMode == before.controlMode || saved.controlMode <= 2);
  EXPECT_TRUE(saved.playersMode == before.playersMode || saved.playersMode <= 1);
  EXPECT_TRUE(saved.wordLevel == before.wordLevel || saved.wordLevel <= 3);
  EXPECT_TRUE(saved.computerIq == before.computerIq || saved.computerIq <= 3);
  EXPECT_LE(saved.noteText.Text().size(), 120u);
}

struct Totals {
  long runs = 0, tournaments = 0, toWord20 = 0, words = 0, inputs = 0, failures = 0;
};

void Report(const char* program, const Totals& t) {
  std::cout << "soak " << program << ": " << t.runs << " runs, " << t.tournaments << " tournaments (" << t.toWord20
            << " to word 20), " << t.words << " words, " << t.inputs << " inputs, " << t.failures << " failures\n";
}

TEST(Soak, VyxTournamentsUnderRandomInput) {
  struct Options {
    int controlMode, playersMode, wordLevel, computerIq;
  };
  std::vector<Options> runs;
  // 3 x 4 x 2 = 24 runs. The strength comes from the number of runs so far, taken before the new
  // one is added, so it cycles 0, 1, 2, 3 without multiplying the runs.
  for (int control = 0; control < 3; ++control)
    for (int level = 0; level < 4; ++level)
      for (int players = 0; players < 2; ++players)
        runs.push_back({control, players, level, static_cast<int>(runs.size() % 4)});
  runs.push_back({3, 5, 7, 9});  // bytes only a damaged file holds
  runs.push_back({255, 1, 200, 255});

  Totals totals;
  // The fixed seed makes the test repeatable. One generator supplies the input and the program
  // seed of all runs in turn, so adding or dropping a run changes those after it.
  std::mt19937 random(20261222);
  for (const auto& o : runs) {
    SCOPED_TRACE(testing::Message() << "control " << o.controlMode << ", players " << o.playersMode << ", level "
                                    << o.wordLevel << ", strength " << o.computerIq);
    TestFolder folder(kGameFiles);
    folder.WriteFile("SETUP.GRA", Settings(o.controlMode, o.playersMode, o.wordLevel, o.computerIq));
    auto input = VyxMonkey(random, 150);
    GameWatch watch(input.script);
    // 200 x 60,000 = 12,000,000 ms on the virtual clock. The limit on polls is for a loop that
    // keeps polling while that clock hardly moves.
    watch.SetBudget(int64_t{200} * 60'000, 200'000'000);
    // Declared outside the try block so that the checks below can still use it after an exception.
    RunResult result;
    try {
      result = RunHeadless(watch, VyxMain, random());
    } catch (const platform::ScriptExhausted& e) {
      // A hanging run is recorded instead of ending the test: its settings file is still checked
      // and the remaining runs follow.
      ADD_FAILURE() << e.what();
      ++totals.failures;
    }
    EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
    // The record from before the run is built again from the same options, since the program may
    // have rewritten the file.
    ExpectVyxRecord(folder.ReadFile("SETUP.GRA"),
                    RecordFrom(Settings(o.controlMode, o.playersMode, o.wordLevel, o.computerIq)));
    for (const auto& failure : watch.Failures()) ADD_FAILURE() << failure;
    // The comparison adds 1 for a bad exit code, on top of the watcher's own failures.
    totals.failures += static_cast<long>(watch.Failures().size()) + (result.exitCode != 0);
    ++totals.runs;
    totals.tournaments += watch.Tournaments();
    totals.toWord20 += watch.TournamentsToWord20();
    totals.words += watch.Words();
    totals.inputs += input.inputs;
  }
  Report("Vyx", totals);
  // A lower bound on the work done: 26 runs must average about 8 tournaments, or the input no
  // longer gets far enough into the game to test it.
  EXPECT_GE(totals.tournaments, 200);
}

TEST(Soak, SetupUnderRandomKeysAndClicks) {
  Totals totals;
  std::mt19937 random(1996);
  for (int run = 0; run < 60; ++run) {
    TestFolder folder;
    // The four cycles only line up again after 60 runs, so no combination comes twice. They go
    // beyond what ExpectSetupRecord takes as menu choices: control 3, players 2, level 4 and
    // strengths 4 and 5 test how odd values are kept.
    folder.WriteFile("SETUP.GRA", Settings(run % 4, run % 3, run % 5, run % 6));
    auto input = SetupMonkey(random, 3000);
    platform::HeadlessDevice device(input.script);
    device.SetIdleBudgetMs(10'000);
    RunResult result;
    try {
      // No seed is passed here, unlike in the other test; the variety comes from the starting
      // options and the random input.
      result = RunHeadless(device, RunSetup);
    } catch (const platform::ScriptExhausted& e) {
      ADD_FAILURE() << "run " << run << ": " << e.what();
      ++totals.failures;
    }
    EXPECT_EQ(result.exitCode, 0) << "run " << run << result.errorOutput;
    ExpectSetupRecord(folder.ReadFile("SETUP.GRA"), RecordFrom(Settings(run % 4, run % 3, run % 5, run % 6)));
    totals.failures += result.exitCode != 0;
    ++totals.runs;
    totals.inputs += input.inputs;
  }
  // Only runs, inputs and failures are counted for SETUP, so the tournaments and words in this
  // line are 0.
  Report("SETUP", totals);
}

}  // namespace
