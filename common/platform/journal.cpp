#include "platform/journal.h"

#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/device.h"
#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/journal_format.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/random.h"
#include "platform/regular_file.h"

namespace platform {
namespace {

using journal::Entry;

// The platform's part of what a tournament starts from.
struct PlatformState {
  RandomState random{};
  KeyQueueState keys;
  int mouseHideCount = 1;
  PointerState pointer;
};

void PutNumber(std::string& bytes, uint64_t value) {
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutBytes(std::string& bytes, const std::vector<uint8_t>& data) {
  PutNumber(bytes, data.size());
  bytes.append(data.begin(), data.end());
}

std::string Encode(const PlatformState& state) {
  std::string bytes;
  for (const uint64_t word : state.random) PutNumber(bytes, word);
  PutBytes(bytes, state.keys.codes);
  PutBytes(bytes, state.keys.pasted);
  PutNumber(bytes, static_cast<uint64_t>(static_cast<int64_t>(state.keys.pendingScan)));
  PutNumber(bytes, static_cast<uint64_t>(static_cast<int64_t>(state.mouseHideCount)));
  PutNumber(bytes, static_cast<uint64_t>(static_cast<int64_t>(state.pointer.x)));
  PutNumber(bytes, static_cast<uint64_t>(static_cast<int64_t>(state.pointer.y)));
  PutNumber(bytes, state.pointer.buttons);
  return bytes;
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Number(uint64_t& value) {
    if (bytes_.size() < 8) return false;
    value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes_[i])) << (8 * i);
    bytes_.remove_prefix(8);
    return true;
  }
  template <class Int>
  bool Small(Int& value, int64_t low, int64_t high) {
    uint64_t raw = 0;
    if (!Number(raw)) return false;
    const auto signedValue = static_cast<int64_t>(raw);
    if (signedValue < low || signedValue > high) return false;
    value = static_cast<Int>(signedValue);
    return true;
  }
  bool Bytes(std::vector<uint8_t>& data, size_t most) {
    uint64_t size = 0;
    if (!Number(size) || size > most || size > bytes_.size()) return false;
    data.assign(bytes_.begin(), bytes_.begin() + static_cast<long>(size));
    bytes_.remove_prefix(size);
    return true;
  }
  bool AtEnd() const { return bytes_.empty(); }

 private:
  std::string_view bytes_;
};

bool Decode(std::string_view bytes, PlatformState& state) {
  Reader reader(bytes);
  for (uint64_t& word : state.random)
    if (!reader.Number(word)) return false;
  return reader.Bytes(state.keys.codes, 2 * 64) && state.keys.codes.size() % 2 == 0 &&
         reader.Bytes(state.keys.pasted, 4096) && reader.Small(state.keys.pendingScan, -1, 255) &&
         reader.Small(state.mouseHideCount, -1'000'000, 1'000'000) &&
         reader.Small(state.pointer.x, -65536, 65536) && reader.Small(state.pointer.y, -65536, 65536) &&
         reader.Small(state.pointer.buttons, 0, 7) && reader.AtEnd();
}

void SayOnStderr(const std::string& line) {
  std::fputs(line.c_str(), stderr);
  std::fflush(stderr);
}

// The device the program runs on while a journal is kept: recording, it hands every
// call to the real device and notes the input the program meets; playing back, it
// feeds the journal's input at its steps on a clock of its own and shows nothing.
class JournalDevice final : public Device {
 public:
  int64_t NowMs() override;
  void Poll(int maxWaitMs) override;
  void SleepUntil(int64_t deadlineMs) override;
  bool EnterGraphics() override { return inner->EnterGraphics(); }
  void LeaveGraphics() override { inner->LeaveGraphics(); }
  bool PointerPresent() override { return inner->PointerPresent(); }
  void SetPointerVisible(bool visible) override { inner->SetPointerVisible(visible); }
  void MovePointer(int x, int y) override;
  PointerState Pointer() override;
  uint64_t ClockSeed() override { return inner->ClockSeed(); }
  void TextWritten(std::string_view text) override { inner->TextWritten(text); }
  void Narrate(std::string_view text, bool assertive) override;
  void Recap(std::string_view text) override;
  void KeepErrorShown() override { inner->KeepErrorShown(); }
  void Shutdown() override { inner->Shutdown(); }
  bool ConsoleTextOnStdout() const override { return inner->ConsoleTextOnStdout(); }

  Device* inner = nullptr;  // set while the program runs on this device
};

struct Journal {
  JournalDevice device;
  std::string program;

  // The file, and what was recorded but not yet written to it.
  int fd = -1;
  off_t length = 0;
  std::string unwritten;
  bool recording = false;

  // Where the run stands: steps are the device's waits and polls since the start;
  // the program's clock runs `clockOffset` ahead of the real device's.
  int64_t step = 0;
  int64_t startMs = 0;
  int64_t clockOffset = 0;
  PointerState pointer;      // as the program last saw it
  int64_t pointerStep = -1;  // the step it was last taken from the real device

  // Playing back.
  bool replaying = false;
  int64_t virtualNow = 0;
  std::vector<Entry> entries;
  size_t next = 0;

  // The journal found at start, for ResumeJournal.
  bool found = false;
  PlatformState foundPlatform;
  journal::Contents foundContents;
};
Journal j;

void Record(Entry entry) {
  if (!j.recording) return;
  entry.step = j.step;
  entry.ms = j.device.NowMs() - j.startMs;
  j.unwritten += journal::EntryLine(entry);
}

void RecordKey(const KeyInput& input) {
  Entry entry;
  entry.kind = static_cast<Entry::Kind>(input.kind);
  entry.x = input.code;
  entry.text = input.text;
  Record(std::move(entry));
}

void StopRecording() {
  j.recording = false;
  SetKeyRecorder(nullptr);
  if (j.fd >= 0) Files().CloseFd(j.fd);
  j.fd = -1;
  j.unwritten.clear();
}

// A journal that cannot be written would resume a tournament at an earlier moment:
// it goes, and the tournament goes on without one.
void GiveUp(const char* what) {
  const int err = errno;
  StopRecording();
  Files().Unlink(kJournalFileName);
  SayOnStderr(j.program + ": " + kJournalFileName + ": " + what + ": " + std::strerror(err) +
              "; the tournament goes on without its journal\n");
}

void Write() {
  if (!j.recording || j.unwritten.empty()) return;
  const ssize_t written = Files().WriteAt(j.fd, j.unwritten.data(), j.unwritten.size(), j.length);
  if (written != static_cast<ssize_t>(j.unwritten.size())) {
    if (written >= 0) errno = ENOSPC;
    return GiveUp("cannot write");
  }
  j.length += written;
  j.unwritten.clear();
}

void Install(Device& inner) {
  j.device.inner = &inner;
  SetDevice(&j.device);
}

void StartRecording() {
  j.recording = true;
  SetKeyRecorder(RecordKey);
}

void GoLive() {
  j.replaying = false;
  j.pointerStep = j.step;  // the program saw this step's pointer in the journal
  j.clockOffset = j.virtualNow - j.device.inner->NowMs();
  j.entries.clear();
  j.next = 0;
  if (j.fd >= 0) StartRecording();
}

void PlayBack() {
  for (; j.next < j.entries.size() && j.entries[j.next].step <= j.step; ++j.next) {
    const Entry& entry = j.entries[j.next];
    j.virtualNow = std::max(j.virtualNow, j.startMs + entry.ms);
    switch (entry.kind) {
      case Entry::Key:
      case Entry::Extended:
        DeliverKeyInput({static_cast<KeyInput::Kind>(entry.kind), static_cast<uint8_t>(entry.x), {}});
        break;
      case Entry::Paste:
        DeliverKeyInput({KeyInput::Paste, 0, entry.text});
        break;
      case Entry::Pointer:
        j.pointer = {entry.x, entry.y, entry.buttons};
        break;
    }
  }
  if (j.next == j.entries.size()) GoLive();
}

int64_t JournalDevice::NowMs() { return j.replaying ? j.virtualNow : inner->NowMs() + j.clockOffset; }

void JournalDevice::Poll(int maxWaitMs) {
  ++j.step;
  if (j.replaying) return PlayBack();
  inner->Poll(maxWaitMs);
  Write();  // input is kept as it comes: a run killed a moment later has it
}

void JournalDevice::SleepUntil(int64_t deadlineMs) {
  ++j.step;
  if (j.replaying) {
    j.virtualNow = std::max(j.virtualNow, deadlineMs);
    return PlayBack();
  }
  inner->SleepUntil(deadlineMs - j.clockOffset);
  Write();
}

void JournalDevice::MovePointer(int x, int y) {
  inner->MovePointer(x, y);
  j.pointer.x = x;
  j.pointer.y = y;
}

// Taken from the real device once a step, when the program asks: a move the program
// never looks at (the keyboard alone plays) is not recorded.
PointerState JournalDevice::Pointer() {
  if (j.replaying || j.pointerStep == j.step) return j.pointer;
  j.pointerStep = j.step;
  const PointerState now = inner->Pointer();
  if (now.x != j.pointer.x || now.y != j.pointer.y || now.buttons != j.pointer.buttons) {
    j.pointer = now;
    Entry entry;
    entry.kind = Entry::Pointer;
    entry.x = now.x;
    entry.y = now.y;
    entry.buttons = now.buttons;
    Record(std::move(entry));
  }
  return j.pointer;
}

// Texts shown while playing back were told when they were first shown.
void JournalDevice::Narrate(std::string_view text, bool assertive) {
  if (!j.replaying) inner->Narrate(text, assertive);
}

void JournalDevice::Recap(std::string_view text) {
  if (!j.replaying) inner->Recap(text);
}

void ResetJournal() {
  StopRecording();
  j = Journal{};
}

}  // namespace

void BeginJournal(std::string_view program, std::string_view build, std::string_view programState) {
  CloseJournal();
  j.program = std::string(program);
  Device& inner = CurrentDevice();
  PlatformState state;
  state.random = SaveRandomState();
  state.keys = SaveKeyQueue();
  state.mouseHideCount = MouseHideCount();
  state.pointer = inner.PointerPresent() ? inner.Pointer() : PointerState{};
  const std::string start = journal::HeaderLine(program, build) + journal::StartLine(Encode(state), programState);

  // Written whole under a name of its own, then given the journal's name: a journal
  // on disk always has its start.
  sigset_t signalsBefore;
  HoldEndSignals(signalsBefore);
  std::string tempName;
  auto& files = Files();
  const int fd = CreateFileBeside(kJournalFileName, NewFileMode(), tempName);
  const bool made = fd >= 0 &&
                    files.WriteAt(fd, start.data(), start.size(), 0) == static_cast<ssize_t>(start.size()) &&
                    files.Sync(fd) == 0 && files.Rename(tempName.c_str(), kJournalFileName) == 0;
  if (!made) {
    const int err = errno;
    if (fd >= 0) files.CloseFd(fd);
    if (!tempName.empty()) files.Unlink(tempName.c_str());
    errno = err;
  }
  ReleaseEndSignals(signalsBefore);
  if (!made) {
    j.fd = -1;
    return GiveUp("cannot be made");
  }
  SyncFolderOf(kJournalFileName);
  j.fd = fd;
  j.length = static_cast<off_t>(start.size());
  j.pointer = state.pointer;
  j.startMs = inner.NowMs();
  Install(inner);
  StartRecording();
}

void SyncJournal() {
  Write();
  if (j.recording && Files().Sync(j.fd) != 0) GiveUp("cannot be synced");
}

void EndJournal() {
  const bool had = j.recording || j.device.inner;
  if (j.device.inner) SetDevice(j.device.inner);
  ResetJournal();
  if (!had) return;
  Files().Unlink(kJournalFileName);
  SyncFolderOf(kJournalFileName);
}

FoundJournal FindJournal(std::string_view program, std::string_view build, std::string& programState) {
  j.program = std::string(program);
  j.found = false;
  if (Files().Access(kJournalFileName, F_OK) != 0) return FoundJournal::None;
  constexpr size_t kLongest = 64u << 20;  // far beyond any tournament's input
  const auto text = ReadRegularFile(kJournalFileName, kLongest);
  if (!text) {
    SetJournalAside("it cannot be read");
    return FoundJournal::SetAside;
  }
  std::string why;
  if (journal::ReadJournal(*text, program, build, j.foundContents, why) != journal::Reading::Read) {
    SetJournalAside(why);
    return FoundJournal::SetAside;
  }
  if (!Decode(j.foundContents.platformState, j.foundPlatform)) {
    SetJournalAside("its start is damaged");
    return FoundJournal::SetAside;
  }
  j.found = true;
  programState = j.foundContents.programState;
  return FoundJournal::Found;
}

void SetJournalAside(const std::string& why) {
  j.found = false;
  std::string line = j.program + ": the interrupted tournament's journal " + kJournalFileName +
                     " cannot be played (" + why + "): ";
  if (Files().Rename(kJournalFileName, kSetAsideJournalName) == 0) {
    line += std::string("set aside as ") + kSetAsideJournalName + "\n";
  } else {
    Files().Unlink(kJournalFileName);
    line += "removed\n";
  }
  SayOnStderr(line);
}

void DiscardJournal() {
  j.found = false;
  Files().Unlink(kJournalFileName);
  SyncFolderOf(kJournalFileName);
}

void ResumeJournal() {
  if (!j.found) return;
  j.found = false;
  const PlatformState& state = j.foundPlatform;
  RestoreRandomState(state.random);
  RestoreKeyQueue(state.keys);
  RestoreMouseHideCount(state.mouseHideCount);
  j.pointer = state.pointer;

  // Recording goes on where the whole lines end: a torn last one is cut off.
  auto& files = Files();
  j.fd = OpenRegularFile(kJournalFileName, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  j.length = static_cast<off_t>(j.foundContents.wholeLength);
  if (j.fd >= 0 && files.Truncate(j.fd, j.length) != 0) {
    files.CloseFd(j.fd);
    j.fd = -1;
  }
  if (j.fd < 0) GiveUp("cannot be reopened");

  Device& inner = CurrentDevice();
  j.entries = std::move(j.foundContents.entries);
  j.foundContents = journal::Contents{};
  j.next = 0;
  j.step = 0;
  j.virtualNow = j.startMs = inner.NowMs();
  j.replaying = true;
  Install(inner);
  if (j.entries.empty()) GoLive();
}

bool ReplayingJournal() { return j.replaying; }

void CloseJournal() {
  Write();
  if (j.device.inner) SetDevice(j.device.inner);
  ResetJournal();
}

}  // namespace platform
