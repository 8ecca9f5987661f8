// Input played back from a journal reaches the program at the same waits and polls,
// and as the same keys, pastes and pointer, as when it was recorded.
#include <gtest/gtest.h>

#include <string>

#include "game_run.h"
#include "platform/journal.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/random.h"
#include "platform/timing.h"
#include "test_folder.h"

namespace {

// A program that polls as the game does, in delays and without pause, and notes all
// it meets: keys, the pointer, random numbers.
std::string Polling() {
  std::string seen;
  for (int i = 0; i < 400; ++i) {
    if (i % 7 == 0) Delay(30);
    platform::MouseRegisters regs;
    regs.ax = 3;
    platform::MouseInterrupt(regs);
    seen += "p" + std::to_string(regs.cx) + "," + std::to_string(regs.dx) + "," + std::to_string(regs.bx);
    while (KeyPressed()) seen += "k" + std::to_string(ReadKey());
    if (i % 50 == 0) seen += "r" + std::to_string(Random(1000));
    seen += "\n";
  }
  return seen;
}

platform::Script Input() {
  platform::Script script;
  script.At(40).Key('a').After(5).Extended(platform::kScanUp).After(100).Move(100, 200).After(3).Press();
  script.After(60).Release().Move(5, 6).After(400).Keys("typed ahead").After(250).Click(639, 479, 90);
  script.After(700).Key(13);
  return script;
}

constexpr uint64_t kSeed = 99;

TEST(JournalDevice, PlaysTheInputBackAtTheStepsItCame) {
  TestFolder folder;
  std::string recorded, replayed;
  {
    WatchedDevice device(Input());
    long steps = 0;
    device.onStep = [&] {
      if (++steps == 300) platform::PushPaste("pasted\nnot typed");
    };
    RunHeadless(
        device,
        [&] {
          Randomize();
          Random(10);              // the state it starts from is the generator's as it is now
          platform::PushKey('q');  // typed ahead, still in the queue when the journal starts
          platform::PushExtendedKey(platform::kScanDown);
          platform::BeginJournal("Test", "1", "state");
          recorded = Polling();
        },
        kSeed);
  }
  ASSERT_TRUE(folder.Exists(platform::kJournalFileName));
  {
    platform::HeadlessDevice device;  // no input of its own: all comes from the journal
    device.SetIdleBudgetMs(1'000'000);
    device.MovePointer(639, 479);  // where the player left the mouse: the live polls after the journal see it
    RunHeadless(
        device,
        [&] {
          Randomize();  // another seed: the journal's generator state takes its place
          std::string state;
          ASSERT_EQ(platform::FindJournal("Test", "1", state), platform::FoundJournal::Found);
          EXPECT_EQ(state, "state");
          platform::ResumeJournal();
          EXPECT_TRUE(platform::ReplayingJournal());
          replayed = Polling();
          EXPECT_FALSE(platform::ReplayingJournal()) << "the journal ran out and the run went on live";
        },
        kSeed + 1);
  }
  EXPECT_NE(recorded.find("k97\n"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("p639,479,1"), std::string::npos);
  EXPECT_EQ(replayed, recorded);
}

}  // namespace
