#include "platform/journal.h"

#include <fcntl.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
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

constexpr size_t kLongestJournal = 64u << 20;  // far beyond any tournament's input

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
  std::string program, build;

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

  // Played with a second device: whose turn it is, what this device's player has
  // recorded and not yet sent, and what the other device sent: its entries not yet
  // played and the last step it has gone past (as far as this device may go).
  bool withPeer = false;
  int onTurn = 1;
  std::string outbox;
  int64_t markSentMs = 0;
  std::string inbound;  // received, not yet a whole line
  std::deque<Entry> theirs;
  int64_t theirStep = -1, theirMs = 0;
  int64_t playedThrough = 0;  // their entries up to this step are in this journal already
  bool dropping = false;      // this device's own input, taken while the other's turn
  // Come back into the room: the other device is followed, whoever is on turn, until
  // past the step it named as where it stands (unknown until its journal has come).
  bool catchingUp = false;
  int64_t catchUpTo = -1;
};
Journal j;
JournalPeer* peer = nullptr;

// This device's player is on turn, or no second device plays: its input counts.
bool Leading() {
  return !j.withPeer || peer->LocalPlayer() == 0 || (!j.catchingUp && peer->LocalPlayer() == j.onTurn);
}

void Record(Entry entry) {
  if (!j.recording) return;
  entry.step = j.step;
  entry.ms = j.device.NowMs() - j.startMs;
  const std::string line = journal::EntryLine(entry);
  j.unwritten += line;
  if (j.withPeer && Leading()) j.outbox += line;
}

void RecordKey(const KeyInput& input) {
  if (j.dropping) return;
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
  j.playedThrough = j.step;  // the other device's entries to here are in the journal played
  j.pointerStep = j.step;    // the program saw this step's pointer in the journal
  j.clockOffset = j.virtualNow - j.device.inner->NowMs();
  j.entries.clear();
  j.next = 0;
  if (j.fd >= 0) StartRecording();
  if (j.withPeer) peer->TurnChanged(Leading());
}

// An entry reaches the program as the real device's input would; recorded where
// recording is on (playing the other device's, not playing a journal back).
void Hand(const Entry& entry) {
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
      Record(entry);
      break;
    case Entry::StepMark:
    case Entry::CatchUpMark:
      break;
  }
}

void PlayBack() {
  for (; j.next < j.entries.size() && j.entries[j.next].step <= j.step; ++j.next) {
    const Entry& entry = j.entries[j.next];
    j.virtualNow = std::max(j.virtualNow, j.startMs + entry.ms);
    Hand(entry);
  }
  if (j.next == j.entries.size()) GoLive();
}

// ---- with a second device ------------------------------------------------

// Step marks go a few times a second while nothing else is sent, and at once
// with an entry and at a turn's end, so the other device waits no longer for them.
constexpr int64_t kMarkEveryMs = 250;
// Further behind the other device than this, the waits are skipped until it is caught up.
constexpr int64_t kCatchUpMs = 1000;
// A wait for the other device's word; its lines end the wait at once.
constexpr int kTheirWordWaitMs = 250;

int64_t JournalMs() { return j.device.NowMs() - j.startMs; }

// The line of a step mark, stamped now: the last mark sent.
std::string MarkLine(Entry::Kind kind, int64_t step) {
  Entry mark;
  mark.kind = kind;
  mark.step = step;
  mark.ms = JournalMs();
  j.markSentMs = mark.ms;
  return journal::EntryLine(mark);
}

// Every step up to this one is done: its entries are all recorded.
void SendMark(bool now) {
  if (!j.withPeer || !Leading() || j.replaying || peer->LocalPlayer() == 0) return;
  const int64_t ms = JournalMs();
  if (!now && j.outbox.empty() && ms - j.markSentMs < kMarkEveryMs) return;
  peer->Send(j.outbox + MarkLine(Entry::StepMark, j.step));
  j.outbox.clear();
}

void TakeTheirLines() {
  j.inbound += peer->Receive();
  size_t start = 0;
  for (size_t end; (end = j.inbound.find('\n', start)) != std::string::npos; start = end + 1) {
    Entry entry;
    // The relay's messages are authenticated: a line that does not read is not ours to guess at.
    if (!journal::ReadEntryLine(std::string_view(j.inbound).substr(start, end - start), entry)) continue;
    if (entry.kind == Entry::StepMark || entry.kind == Entry::CatchUpMark) {
      j.theirStep = std::max(j.theirStep, entry.step);
      j.theirMs = std::max(j.theirMs, entry.ms);
      // The other's whole journal follows its mark: what came before is in it.
      if (entry.kind == Entry::CatchUpMark && j.catchingUp) {
        j.catchUpTo = entry.step;
        j.theirs.clear();
      }
    } else if (entry.step > j.playedThrough) {
      j.theirMs = std::max(j.theirMs, entry.ms);
      j.theirs.push_back(std::move(entry));
    }
  }
  j.inbound.erase(0, start);
}

// The lines of this journal's entries past step `after`, as written so far.
std::string JournalLinesAfter(int64_t after) {
  Write();
  std::string lines;
  journal::Contents contents;
  std::string why;
  const auto text = ReadRegularFile(kJournalFileName, kLongestJournal);
  if (text && journal::ReadJournal(*text, j.program, j.build, contents, why) == journal::Reading::Read)
    for (const Entry& entry : contents.entries)
      if (entry.step > after) lines += journal::EntryLine(entry);
  return lines;
}

// The other device came back with its own journal, which may end earlier: it is sent
// where this device stands (`done`: the last step gone past) and this journal whole.
void AnswerReturn(int64_t done) {
  if (!j.withPeer || j.replaying || !peer->OtherCameBack()) return;
  const std::string lines = JournalLinesAfter(-1);
  peer->Send(MarkLine(Entry::CatchUpMark, done) + lines);
  j.outbox.clear();  // in the journal sent
}

// Past where the other device stood: turns count again. What this journal holds past
// that step is this device's own input, written as the page took it but never sent
// (the page went first): it goes now, with how far this device has gone, so the other
// plays it too instead of passing its steps without it.
void EndCatchingUp() {
  if (!j.catchingUp || j.catchUpTo < 0 || j.step <= j.catchUpTo) return;
  j.catchingUp = false;
  const int64_t done = j.step - 1;  // this step waits for the other device
  if (done > j.catchUpTo) peer->Send(JournalLinesAfter(j.catchUpTo) + MarkLine(Entry::StepMark, done));
  peer->TurnChanged(Leading());
}

// A wait that shows the screen and takes in the page's events, with this device's
// own keys, pastes and pointer left out.
void WaitDroppingInput(int64_t deadlineMs, int pollMs) {
  const KeyQueueState keys = SaveKeyQueue();
  j.dropping = true;
  if (deadlineMs >= 0) {
    j.device.inner->SleepUntil(deadlineMs - j.clockOffset);
  } else {
    j.device.inner->Poll(pollMs);
  }
  j.dropping = false;
  RestoreKeyQueue(keys);
}

void PlayTheirEntries() {
  for (; !j.theirs.empty() && j.theirs.front().step <= j.step; j.theirs.pop_front()) Hand(j.theirs.front());
}

// The other device's step: its entries are played once it has gone past this step,
// a delay lasts as long as it did there (unless far behind it, to catch up). The
// screen is shown and this device's own input taken and dropped at every step.
void Follow(int64_t deadlineMs) {
  bool waited = false;
  for (;;) {
    AnswerReturn(j.step - 1);  // this step waits for the other device
    TakeTheirLines();
    if (Leading()) break;  // the room has ended: this device plays on alone
    if (deadlineMs >= 0 && j.theirMs - JournalMs() > kCatchUpMs && j.device.NowMs() < deadlineMs)
      j.clockOffset += deadlineMs - j.device.NowMs();
    const bool waitOver = deadlineMs < 0 || j.device.NowMs() >= deadlineMs;
    if (waitOver) EndCatchingUp();
    if (waitOver && (j.theirStep >= j.step || Leading())) break;
    WaitDroppingInput(waitOver ? -1 : deadlineMs, kTheirWordWaitMs);
    waited = true;
  }
  if (!waited) WaitDroppingInput(-1, 0);
  PlayTheirEntries();
  Write();
}

// ---- the device -----------------------------------------------------------

int64_t JournalDevice::NowMs() { return j.replaying ? j.virtualNow : inner->NowMs() + j.clockOffset; }

void JournalDevice::Poll(int maxWaitMs) {
  AnswerReturn(j.step);
  SendMark(false);
  ++j.step;
  if (j.replaying) return PlayBack();
  if (!Leading()) return Follow(-1);
  inner->Poll(maxWaitMs);
  Write();  // input is kept as it comes: a run killed a moment later has it
}

void JournalDevice::SleepUntil(int64_t deadlineMs) {
  AnswerReturn(j.step);
  SendMark(false);
  ++j.step;
  if (j.replaying) {
    j.virtualNow = std::max(j.virtualNow, deadlineMs);
    return PlayBack();
  }
  if (!Leading()) return Follow(deadlineMs);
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
  if (j.replaying || j.pointerStep == j.step || !Leading()) return j.pointer;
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

bool PeerPlays() { return peer && peer->LocalPlayer() != 0; }

}  // namespace

namespace {

// The journal's file from its start; recording from here on.
void BeginJournalFrom(const PlatformState& state, std::string_view program, std::string_view build,
                      std::string_view programState) {
  Device& inner = CurrentDevice();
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
  j.build = std::string(build);
  j.fd = fd;
  j.length = static_cast<off_t>(start.size());
  j.pointer = state.pointer;
  j.startMs = inner.NowMs();
  j.withPeer = PeerPlays();
  Install(inner);
  StartRecording();
  if (j.withPeer) peer->TurnChanged(Leading());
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
  BeginJournalFrom(state, program, build, programState);
  // The second device starts where this one did: the same generator, the same state.
  if (PeerPlays() && j.recording)
    peer->Send(journal::HeaderLine(program, build) + journal::StartLine(Encode(state), programState));
}

void SetJournalPeer(JournalPeer* journalPeer) { peer = journalPeer; }

bool PeerPresent() { return PeerPlays(); }

bool RejoiningPeer() { return PeerPlays() && peer->Rejoining(); }

int LocalPlayer() { return peer ? peer->LocalPlayer() : 0; }

void SetPlayerOnTurn(int player) {
  if (player == j.onTurn) return;
  const bool wasLeading = Leading();
  if (wasLeading) SendMark(true);  // the other device may go as far as here
  j.onTurn = player;
  if (!j.withPeer || j.replaying) return;
  // This step's pointer is the one both devices saw: the new turn reads it at the next.
  j.pointerStep = j.step;
  if (Leading() != wasLeading && peer->LocalPlayer() != 0) peer->TurnChanged(Leading());
}

bool FindPeerStart(std::string_view program, std::string_view build, std::string& programState) {
  j.found = false;
  if (!PeerPlays() || peer->LocalPlayer() != 2 || peer->Rejoining()) return false;
  j.inbound += peer->Receive();
  // The start is its first two lines.
  const size_t header = j.inbound.find('\n');
  const size_t startEnd = header == std::string::npos ? header : j.inbound.find('\n', header + 1);
  if (startEnd == std::string::npos) return false;
  std::string why;
  if (journal::ReadJournal(std::string_view(j.inbound).substr(0, startEnd + 1), program, build, j.foundContents,
                           why) != journal::Reading::Read ||
      !Decode(j.foundContents.platformState, j.foundPlatform)) {
    SayOnStderr(std::string(program) + ": the other device's tournament cannot be played (" +
                (why.empty() ? "its start is damaged" : why) + ")\n");
    return false;
  }
  j.inbound.erase(0, startEnd + 1);
  programState = j.foundContents.programState;
  return true;
}

void JoinJournal(std::string_view program, std::string_view build, std::string_view programState) {
  const PlatformState state = j.foundPlatform;
  std::string inbound = std::move(j.inbound);
  CloseJournal();
  j.program = std::string(program);
  j.inbound = std::move(inbound);
  RestoreRandomState(state.random);
  RestoreKeyQueue(state.keys);
  RestoreMouseHideCount(state.mouseHideCount);
  BeginJournalFrom(state, program, build, programState);
}

void SyncJournal() {
  Write();
  if (j.recording && Files().Sync(j.fd) != 0) GiveUp("cannot be synced");
}

void EndJournal() {
  SendMark(true);  // the last answer reaches the other device, which ends too
  if (j.withPeer && PeerPlays()) peer->TournamentEnded();
  const bool had = j.recording || j.device.inner;
  if (j.device.inner) SetDevice(j.device.inner);
  ResetJournal();
  if (!had) return;
  Files().Unlink(kJournalFileName);
  SyncFolderOf(kJournalFileName);
}

FoundJournal FindJournal(std::string_view program, std::string_view build, std::string& programState) {
  j.program = std::string(program);
  j.build = std::string(build);
  j.found = false;
  if (Files().Access(kJournalFileName, F_OK) != 0) return FoundJournal::None;
  const auto text = ReadRegularFile(kJournalFileName, kLongestJournal);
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
  j.withPeer = PeerPlays();
  j.catchingUp = RejoiningPeer();
  Install(inner);
  if (j.entries.empty()) GoLive();
}

bool ReplayingJournal() { return j.replaying; }

void CloseJournal() {
  SendMark(true);  // what this device's player did last reaches the other device
  Write();
  if (j.device.inner) SetDevice(j.device.inner);
  ResetJournal();
}

}  // namespace platform
