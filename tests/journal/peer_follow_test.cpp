// Two devices play one run together, each in a process of its own joined by pipes:
// the device whose player is on turn takes its own input and sends it, the other
// drops its own and plays what it is sent at the same steps. Both see the same run,
// both journals hold the same entries, and either journal resumes alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "platform/journal.h"
#include "platform/journal_format.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/random.h"
#include "platform/timing.h"
#include "test_folder.h"

namespace {

using platform::journal::Entry;

// A peer over two pipes; an empty read gives the other process a moment.
class PipePeer final : public platform::JournalPeer {
 public:
  PipePeer(int player, int readFd, int writeFd) : player_(player), readFd_(readFd), writeFd_(writeFd) {
    fcntl(readFd_, F_SETFL, O_NONBLOCK);
  }
  int LocalPlayer() override { return ended ? 0 : player_; }
  void Send(std::string_view lines) override {
    sent += lines;
    Write(lines);
  }
  std::string Receive() override {
    char buffer[4096];
    const ssize_t got = read(readFd_, buffer, sizeof buffer);
    if (got <= 0) {
      usleep(200);
      return {};
    }
    return {buffer, static_cast<size_t>(got)};
  }
  void TurnChanged(bool local) override { turns += local ? 'L' : 'o'; }
  void TournamentEnded() override {}
  bool Rejoining() override { return false; }
  bool OtherCameBack() override { return false; }

  std::string sent, turns;
  bool ended = false;  // the room has ended: no second device any more

 private:
  void Write(std::string_view lines) const {
    for (size_t done = 0; done < lines.size();) {
      const ssize_t wrote = write(writeFd_, lines.data() + done, lines.size() - done);
      ASSERT_GT(wrote, 0);
      done += static_cast<size_t>(wrote);
    }
  }
  int player_, readFd_, writeFd_;
};

int turnNow = 0;

// Four turns of the two players, each typed until Enter, the pointer looked at
// between delays of varied length; what the run met is noted.
std::string TakingTurns() {
  std::string seen;
  for (int turn = 0; turn < 4; ++turn) {
    turnNow = turn % 2 + 1;
    platform::SetPlayerOnTurn(turnNow);
    seen += "turn " + std::to_string(turnNow) + " r" + std::to_string(Random(1000)) + ":";
    for (bool done = false; !done;) {
      Delay(10 + Random(40));
      platform::MouseRegisters regs;
      regs.ax = 3;
      platform::MouseInterrupt(regs);
      seen += "p" + std::to_string(regs.cx) + "," + std::to_string(regs.bx);
      while (!done && KeyPressed()) {
        const int key = ReadKey();
        seen += " k" + std::to_string(key);
        done = key == 13;
      }
    }
    seen += "\n";
  }
  return seen;
}

// The words of the four turns, in order.
const std::vector<std::string> kWords = {"ab\r", "cd\r", "ef\r", "gh\r"};

// Each player types his turn's word a key every few steps, and now and then a key
// and a move of his own while the other is on turn (which must count nowhere). A
// device left `alone` has both players at it.
class TypingDevice : public WatchedDevice {
 public:
  TypingDevice(int player, std::function<bool()> alone) : player_(player), alone_(std::move(alone)) {
    SetIdleBudgetMs(10'000'000);
    onStep = [this] { Type(); };
  }

 private:
  void Type() {
    if (turnNow != lastTurn_) {
      lastTurn_ = turnNow;
      typed_ = 0;
      ++turns_;
    }
    if (turnNow == 0 || ++steps_ % 3 != 0) return;
    if (turnNow != player_ && !alone_()) {
      if (steps_ % 30 == 0) platform::PushKey('z');
      if (steps_ % 45 == 0) MovePointer(100 + static_cast<int>(steps_ % 300), 50);
      return;
    }
    const std::string& word = kWords[std::min(turns_, kWords.size()) - 1];
    if (typed_ < word.size()) {
      platform::PushKey(static_cast<uint8_t>(word[typed_++]));
      MovePointer(10 * static_cast<int>(typed_), 20);
    }
  }
  int player_;
  std::function<bool()> alone_;
  long steps_ = 0;
  size_t typed_ = 0, turns_ = 0;
  int lastTurn_ = 0;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The journal's entries without their times: the same on both devices.
std::string EntriesOf(const std::string& journal) {
  platform::journal::Contents contents;
  std::string why;
  EXPECT_EQ(platform::journal::ReadJournal(journal, "Test", "1", contents, why), platform::journal::Reading::Read)
      << why;
  std::string entries;
  for (const Entry& entry : contents.entries)
    entries += std::string(1, entry.kind) + std::to_string(entry.step) + ":" + std::to_string(entry.x) + "," +
               std::to_string(entry.y) + "," + std::to_string(entry.buttons) + entry.text + " ";
  return entries;
}

// The letters the run read, in order.
std::string KeysIn(const std::string& seen) {
  std::string keys;
  for (size_t at = 0; (at = seen.find(" k", at)) != std::string::npos; at += 2) {
    const int key = std::atoi(seen.c_str() + at + 2);
    if (key != 13) keys += static_cast<char>(key);
  }
  return keys;
}

struct DeviceRun {
  std::string seen, turns, journal;
};

// Player 1 starts the run's journal, player 2 joins from what player 1 sent.
DeviceRun Play(int player, int readFd, int writeFd) {
  DeviceRun run;
  PipePeer peer(player, readFd, writeFd);
  platform::SetJournalPeer(&peer);
  TypingDevice device(player, [] { return false; });
  RunHeadless(
      device,
      [&] {
        turnNow = 0;
        Randomize();
        if (player == 1) {
          platform::BeginJournal("Test", "1", "state");
        } else {
          std::string state;
          for (int tries = 0; !platform::FindPeerStart("Test", "1", state); ++tries) {
            ASSERT_LT(tries, 100000) << "the first device's start never came";
            usleep(200);
          }
          EXPECT_EQ(state, "state");
          platform::JoinJournal("Test", "1", "joined");
        }
        run.seen = TakingTurns();
        platform::CloseJournal();
      },
      1000 + static_cast<uint64_t>(player));  // the devices' own seeds differ
  platform::SetJournalPeer(nullptr);
  run.turns = peer.turns;
  run.journal = ReadFile(platform::kJournalFileName);
  return run;
}

// The second device in a child process: its run comes back through a file.
DeviceRun PlayBoth(DeviceRun& second) {
  int toSecond[2], toFirst[2];
  EXPECT_EQ(pipe(toSecond), 0);
  EXPECT_EQ(pipe(toFirst), 0);
  TestFolder first;
  const std::string secondFolder = (first.Path() / "second").string();
  EXPECT_EQ(mkdir(secondFolder.c_str(), 0700), 0);
  const std::string result = (first.Path() / "second.run").string();
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(secondFolder.c_str()) != 0) _exit(2);
    const DeviceRun run = Play(2, toSecond[0], toFirst[1]);
    std::ofstream out(result, std::ios::binary);
    out << run.seen << '\0' << run.turns << '\0' << run.journal;
    out.close();
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  DeviceRun run = Play(1, toFirst[0], toSecond[1]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second device failed";
  const std::string text = ReadFile(result);
  const size_t a = text.find('\0'), b = text.find('\0', a + 1);
  second = {text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1)};
  for (const int fd : {toSecond[0], toSecond[1], toFirst[0], toFirst[1]}) close(fd);
  return run;
}

TEST(PeerFollow, BothDevicesPlayTheSameRunAndKeepTheSameEntries) {
  DeviceRun second;
  const DeviceRun first = PlayBoth(second);
  // Each player's own words, in turn; the keys typed off turn counted nowhere.
  EXPECT_EQ(KeysIn(first.seen), "abcdefgh") << first.seen;
  EXPECT_EQ(second.seen, first.seen);
  EXPECT_EQ(first.turns, "LoLo");
  EXPECT_EQ(second.turns, "oLoL");
  EXPECT_EQ(EntriesOf(second.journal), EntriesOf(first.journal));
}

TEST(PeerFollow, AJournalOfEitherDeviceResumesAlone) {
  DeviceRun second;
  const DeviceRun first = PlayBoth(second);
  for (const DeviceRun* device : {&first, const_cast<const DeviceRun*>(&second)}) {
    TestFolder folder;
    {
      std::ofstream out(platform::kJournalFileName, std::ios::binary);
      out << device->journal;
    }
    platform::HeadlessDevice alone;
    alone.SetIdleBudgetMs(1'000'000);
    std::string replayed;
    RunHeadless(alone, [&] {
      Randomize();
      std::string state;
      ASSERT_EQ(platform::FindJournal("Test", "1", state), platform::FoundJournal::Found);
      EXPECT_EQ(state, device == &first ? "state" : "joined");
      platform::ResumeJournal();
      turnNow = 0;
      replayed = TakingTurns();
    });
    EXPECT_EQ(replayed, first.seen);
  }
}

TEST(PeerFollow, WhenTheRoomEndsTheDevicePlaysOnAlone) {
  // The second device never speaks; in its turn the room ends, and both players go on
  // at the first device.
  int toFirst[2], toSecond[2];
  ASSERT_EQ(pipe(toFirst), 0);
  ASSERT_EQ(pipe(toSecond), 0);
  TestFolder folder;
  PipePeer peer(1, toFirst[0], toSecond[1]);
  platform::SetJournalPeer(&peer);
  long stepsOffTurn = 0;
  TypingDevice device(1, [&] { return peer.ended; });
  device.onInputPoll = [&] {
    if (turnNow == 2 && ++stepsOffTurn == 40) peer.ended = true;
  };
  std::string seen;
  RunHeadless(device, [&] {
    turnNow = 0;
    platform::BeginJournal("Test", "1", "state");
    seen = TakingTurns();
    platform::CloseJournal();
  });
  platform::SetJournalPeer(nullptr);
  EXPECT_EQ(KeysIn(seen), "abcdefgh") << seen;
  EXPECT_EQ(peer.turns, "Lo") << "told while the room lasted";
  for (const int fd : {toFirst[0], toFirst[1], toSecond[0], toSecond[1]}) close(fd);
}

}  // namespace
