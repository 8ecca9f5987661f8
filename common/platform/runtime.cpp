/*
 * Runs a program's body against one device and carries out its delays, random draws, exits and
 * record files. RunProgram installs the device and resets the shared state. Halt then leaves the
 * body from any depth by throwing HaltRequest, which RunProgram turns into the exit code. Break
 * and close requests are only flags until Service has polled the device and acts on them. File
 * operations end the run through RunError on failure, after dropping the descriptor and any
 * temporary file.
 */
#include "runtime.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <limits>

#include "console.h"
#include "file_system.h"
#include "graphics.h"
#include "keyboard.h"
#include "mouse_driver.h"

namespace platform {
namespace {

// ---- events raised by the backend -------------------------------------
bool breakRequested = false;
bool closeRequested = false;
std::function<void()> closeHandler;

// ---- delay schedule -----------------------------------------------------
constexpr int64_t kNoSchedule = std::numeric_limits<int64_t>::min();
// The end time of the latest Delay, from which the next one counts, or kNoSchedule when the next
// must count from now.
int64_t lastDeadline = kNoSchedule;

// ---- random generator: xoshiro256** -------------------------------------
uint64_t state[4];

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Seeded as by RandSeed(1) before any program run seeds it: an all-zero state would
// only ever give 0.
struct InitialSeed {
  InitialSeed();
} initialSeed;

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t NextRandom() {
  const uint64_t result = Rotl(state[1] * 5, 7) * 9;
  const uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 45);
  return result;
}

// The error line waits until the terminal is restored, so it stays readable.
std::string pendingError;

// Clears what an earlier run in the same process left behind. The random sequence also starts over
// from seed 1, so it repeats from run to run unless the program seeds it.
void ResetRun() {
  breakRequested = false;
  closeRequested = false;
  closeHandler = nullptr;
  lastDeadline = kNoSchedule;
  pendingError.clear();
  RandSeed(1);
  ClearKeys();
  ResetConsole();
  ResetMouseDriver();
  ResetGraphics();
}

}  // namespace

// Both requests may come from inside the device's Poll, so they only set a flag. Service acts once
// Poll has returned, and Halt's exception does not unwind through the backend's event loop.
void RequestBreak() { breakRequested = true; }
void RequestClose() { closeRequested = true; }

void Service(int maxWaitMs) {
  CurrentDevice().Poll(maxWaitMs);
  if (breakRequested) {
    // Cleared first because Halt throws: a flag left set would halt again at the next Service
    // call.
    breakRequested = false;
    Halt(255);
  }
  if (closeRequested) {
    closeRequested = false;
    if (!closeHandler) Halt(255);
    // Runs a copy, so the handler may call SetCloseHandler without destroying the function being
    // executed.
    auto handler = closeHandler;
    handler();
  }
}

void RestartSchedule() { lastDeadline = kNoSchedule; }

}  // namespace platform

using platform::CurrentDevice;

void Delay(int ms) {
  auto& device = CurrentDevice();
  const int64_t now = device.NowMs();
  // Keep the pace of consecutive delays; a schedule far behind (the program
  // waited or polled for a while since) starts again from now.
  constexpr int64_t kBehindLimitMs = 50;
  int64_t start = platform::lastDeadline;
  // After Delay(20) at 1000 the deadline is 1020. If drawing lasts until 1030, the next Delay(20)
  // ends at 1040, not 1050; at 1080 the schedule is 60 ms behind and restarts there. kNoSchedule
  // is tested first because subtracting it from the clock would overflow.
  if (start == platform::kNoSchedule || now - start > kBehindLimitMs || start > now + 60'000) start = now;
  const int64_t deadline = start + (ms > 0 ? ms : 0);
  platform::lastDeadline = deadline;
  device.SleepUntil(deadline);
  // Takes effect for a break or close request that came in during the sleep. Even Delay(0) gets
  // here, so a loop of empty delays can still be stopped.
  platform::Service(0);
}

void RandSeed(uint64_t seed) {
  // SplitMix advances the local seed through its reference, so each word is filled from a
  // different value.
  for (auto& word : platform::state) word = platform::SplitMix(seed);
}

platform::InitialSeed::InitialSeed() { RandSeed(1); }

void Randomize() { RandSeed(CurrentDevice().ClockSeed()); }

int Random(int n) {
  if (n <= 0) return 0;
  // Lemire's unbiased bounded draw.
  const uint64_t range = static_cast<uint64_t>(n);
  uint64_t x = platform::NextRandom() >> 32;
  uint64_t m = x * range;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < range) {
    // The threshold is 2^32 mod n, for example 6 for n = 10, where low halves 0 .. 5 are rejected.
    // It is below n, so the division is needed only when low < range.
    const uint32_t threshold = static_cast<uint32_t>(-static_cast<uint32_t>(range)) % range;
    while (low < threshold) {
      x = platform::NextRandom() >> 32;
      m = x * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(m >> 32);
}

void Halt(int code) { throw HaltRequest{code}; }

// Does not return. The line is cut to 511 characters, and a copy is kept for RunProgram to print
// once the device is shut down.
void RunError(int code, const std::string& where) {
  char line[512];
  std::snprintf(line, sizeof line, "Runtime error %03d at %s.", code, where.c_str());
  WriteLn(line);
  platform::pendingError = std::string(line) + "\n";
  Halt(code);
}

int RunProgram(platform::Device& device, const std::function<void()>& body) {
  platform::SetDevice(&device);
  platform::ResetRun();
  int code = 0;
  try {
    body();
  } catch (const HaltRequest& halt) {
    code = halt.code;
  } catch (...) {
    // An exception other than HaltRequest has no exit code: it goes on to the caller, but only
    // after the device is shut down and uninstalled.
    device.Shutdown();
    platform::SetDevice(nullptr);
    throw;
  }
  device.Shutdown();
  platform::SetDevice(nullptr);
  // On a terminal that already shows the final screen, the error line is there once.
  const bool errorShown = device.LeftTextOnTerminal() && isatty(STDERR_FILENO);
  if (!platform::pendingError.empty() && !errorShown) {
    std::fputs(platform::pendingError.c_str(), stderr);
    std::fflush(stderr);
  }
  return code;
}

void SetCloseHandler(std::function<void()> handler) { platform::closeHandler = std::move(handler); }

// ---- typed files ----------------------------------------------------------

int DosErrorFromErrno(int err) {
  switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: case ENAMETOOLONG: case ELOOP: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EISDIR: case ETXTBSY: case EEXIST: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case ENOSPC: case EDQUOT: case EFBIG: return 101;
    case EROFS: return 150;
    case ENXIO: case ENODEV: return 152;
    default: return 162;  // hardware failure
  }
}

namespace {

// Cleans up before RunError throws. Removing the temporary file means a failed Rewrite or Write
// leaves the target as it was.
[[noreturn]] void FileError(TypedFile& file, const char* operation, int dosError) {
  auto& files = platform::Files();
  if (file.fd >= 0) files.CloseFd(file.fd);
  file.fd = -1;
  if (!file.tempName.empty()) files.Unlink(file.tempName.c_str());
  file.tempName.clear();
  RunError(dosError, std::string(operation) + "(" + file.name + ")");
}

// errno is translated before FileError runs, since closing and unlinking there may change it.
[[noreturn]] void OsError(TypedFile& file, const char* operation) {
  FileError(file, operation, DosErrorFromErrno(errno));
}

void RequireOpen(TypedFile& file, const char* operation) {
  if (file.fd < 0) FileError(file, operation, 103);  // file not open
}

}  // namespace

void Assign(TypedFile& file, const std::string& name) {
  file = TypedFile{};
  file.name = name;
}

void Reset(TypedFile& file, int recordSize, FileAccess access) {
  // Reusing an open file closes it first, which also puts the records of a pending Rewrite in
  // place under the target's name.
  if (file.fd >= 0) Close(file);
  const int flags = (access == FileAccess::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC;
  file.fd = platform::Files().Open(file.name.c_str(), flags, 0);
  if (file.fd < 0) OsError(file, "Reset");
  file.recordSize = recordSize;
  file.position = 0;
}

void Rewrite(TypedFile& file, int recordSize) {
  if (file.fd >= 0) Close(file);
  auto& files = platform::Files();
  // The target must be writable, as opening it for writing would require.
  if (files.Access(file.name.c_str(), F_OK) == 0 && files.Access(file.name.c_str(), W_OK) != 0)
    OsError(file, "Rewrite");
  file.tempName = file.name + ".tmp";
  file.fd = files.Open(file.tempName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (file.fd < 0) {
    // Keeps the error of the failed open for OsError, whatever clearing the name does to errno.
    const int err = errno;
    file.tempName.clear();  // nothing of ours to remove
    errno = err;
    OsError(file, "Rewrite");
  }
  file.recordSize = recordSize;
  file.position = 0;
}

void Seek(TypedFile& file, long record) {
  RequireOpen(file, "Seek");
  // Only negative records are refused here. A position past the end is accepted, and a later Read
  // there fails with 100.
  if (record < 0) FileError(file, "Seek", 100);
  file.position = record;
}

void Read(TypedFile& file, void* record) {
  RequireOpen(file, "Read");
  // Record 3 of 20 bytes starts at byte 60. The position advances only after a whole record has
  // been transferred.
  const off_t offset = static_cast<off_t>(file.position) * file.recordSize;
  const ssize_t got = platform::Files().ReadAt(file.fd, record, file.recordSize, offset);
  if (got < 0) OsError(file, "Read");
  if (got < file.recordSize) FileError(file, "Read", 100);  // read past end of file
  ++file.position;
}

void Write(TypedFile& file, const void* record) {
  RequireOpen(file, "Write");
  const off_t offset = static_cast<off_t>(file.position) * file.recordSize;
  const ssize_t put = platform::Files().WriteAt(file.fd, record, file.recordSize, offset);
  if (put < 0) OsError(file, "Write");
  if (put < file.recordSize) FileError(file, "Write", 101);  // disk full
  ++file.position;
}

void Close(TypedFile& file) {
  RequireOpen(file, "Close");
  auto& files = platform::Files();
  // The data is synced before the rename, so the target's name is not given to contents still
  // waiting to be written.
  if (!file.tempName.empty() && files.Sync(file.fd) != 0) OsError(file, "Close");
  const int fd = file.fd;
  // Forgotten before the close is checked, so FileError cannot close the same descriptor twice.
  // tempName stays set until the rename succeeds, which lets a failure still remove the temporary
  // file.
  file.fd = -1;
  if (files.CloseFd(fd) != 0) OsError(file, "Close");
  if (!file.tempName.empty()) {
    if (files.Rename(file.tempName.c_str(), file.name.c_str()) != 0) OsError(file, "Close");
    file.tempName.clear();
  }
}
