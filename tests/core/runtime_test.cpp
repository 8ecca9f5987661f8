// Delays, random numbers, the end of a run.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "headless_run.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/poll_device.h"
#include "platform/program.h"
#include "platform/random.h"
#include "platform/timing.h"

namespace {

using platform::Script;

TEST(Delay, KeysTypedDuringADelayStayBuffered) {
  Script script;
  script.At(500).Key('a');
  platform::HeadlessDevice device(script);
  RunHeadless(device, [&] {
    Delay(1000);
    EXPECT_EQ(device.NowMs(), 1000);
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 'a');
  });
}

// The buffer holds 15 keys, an extended key being one of them; a key typed
// while it is full is lost, and a read makes room for one more.
TEST(TypeAhead, FifteenKeysWaitAndFurtherOnesAreLost) {
  Script script;
  script.At(100).Extended(platform::kScanUp).Flood("abcdefghijklmnopqrstuvwxyz", 26, 10);
  script.At(200).Key('Z');
  platform::HeadlessDevice device(script);
  RunHeadless(device, [&] {
    Delay(150);
    std::string read;
    EXPECT_EQ(ReadKey(), 0);
    EXPECT_EQ(ReadKey(), platform::kScanUp);
    while (KeyPressed() && device.NowMs() < 200) read.push_back(static_cast<char>(ReadKey()));
    EXPECT_EQ(read, "abcdefghijklmn");
    EXPECT_EQ(ReadKey(), 'Z');
  });
}

TEST(Random, StaysInRangeAndCoversIt) {
  platform::HeadlessDevice device;
  RunHeadless(device, [] {
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-3), 0);
    int seen[26] = {};
    for (int i = 0; i < 26000; ++i) {
      const int r = Random(26);
      ASSERT_GE(r, 0);
      ASSERT_LT(r, 26);
      ++seen[r];
    }
    for (int count : seen) EXPECT_NEAR(count, 1000, 150);
  });
}

TEST(Random, SameSeedSameSequence) {
  auto draw = [](uint64_t seed) {
    platform::HeadlessDevice device;
    std::vector<int> values;
    RunHeadless(
        device,
        [&] {
          Randomize();
          for (int i = 0; i < 20; ++i) values.push_back(Random(90));
        },
        seed);
    return values;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(8));
}

TEST(RunEnd, BreakEndsWith255AndCloseRunsTheHandler) {
  {
    Script script;
    script.At(10).Break();
    platform::HeadlessDevice device(script);
    EXPECT_EQ(RunHeadless(device, [] { ReadKey(); }).exitCode, 255);
  }
  {
    Script script;
    script.At(10).Close();
    platform::HeadlessDevice device(script);
    EXPECT_EQ(RunHeadless(device, [] { ReadKey(); }).exitCode, 255);  // no handler: as Ctrl-Break
  }
  {
    Script script;
    script.At(10).Close();
    platform::HeadlessDevice device(script);
    EXPECT_EQ(RunHeadless(device,
                          [] {
                            SetCloseHandler([] { Halt(0); });
                            Delay(100);
                            ADD_FAILURE() << "the close handler did not end the run";
                          })
                  .exitCode,
              0);
  }
}

TEST(RunEnd, RuntimeErrorLineOnTheScreenAndStandardError) {
  platform::HeadlessDevice device;
  const auto result = RunHeadless(device, [] { RunError(101, "Write(SETUP.GRA)"); });
  EXPECT_EQ(result.exitCode, 101);
  EXPECT_EQ(result.errorOutput, "Runtime error 101 at Write(SETUP.GRA).\n");
  EXPECT_EQ(device.TextRow(1).substr(0, 38), "Runtime error 101 at Write(SETUP.GRA).");
}

// A service outside a program run has no device to work on: it says so instead of
// running on some stand-in (after a run too, which leaves no device behind).
TEST(RunEnd, AServiceWithoutADeviceNamesTheCause) {
  platform::HeadlessDevice device;
  RunHeadless(device, [] {});
  try {
    Delay(10);
    FAIL() << "Delay ran without a device";
  } catch (const std::logic_error& error) {
    EXPECT_NE(std::string(error.what()).find("no device"), std::string::npos) << error.what();
  }
}

}  // namespace
