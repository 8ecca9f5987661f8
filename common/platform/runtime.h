#pragma once
// The runtime's timing, random, typed-file and exit services.
#include <cstdint>
#include <functional>
#include <string>

#include "device.h"

// ---- timing -------------------------------------------------------------
// Waits `ms` milliseconds. Consecutive delays are scheduled against absolute
// deadlines, so drawing between them does not add up; after a wait for input
// the schedule starts again from the present moment.
void Delay(int ms);

// ---- random numbers -----------------------------------------------------
void Randomize();                 // seed from the clock
void RandSeed(uint64_t seed);     // fixed seed (tests)
int Random(int n);                // uniform 0 .. n-1; 0 when n <= 0

// ---- program end --------------------------------------------------------
// Thrown by Halt; caught by RunProgram, which ends the run with `code`.
struct HaltRequest {
  int code;
};
[[noreturn]] void Halt(int code);

// The failed I/O check: "Runtime error NNN at WHERE" on the screen and on
// standard error, then Halt(code).
[[noreturn]] void RunError(int code, const std::string& where);

// Runs one program on `device`: resets the platform state, runs `body`, and
// returns the exit code (0 when `body` returns). The device is shut down on
// every path.
int RunProgram(platform::Device& device, const std::function<void()>& body);

// What the window's close button does; without a handler it acts as Ctrl-Break.
void SetCloseHandler(std::function<void()> handler);

namespace platform {
// How long a poll that finds no input waits for some: short enough not to be
// noticed, long enough that a loop polling "without pause" costs about 1 % of a core.
inline constexpr int kIdlePollMs = 2;

// Every service call that waits or polls goes through here: the device shows the
// screen and takes input (waiting up to `maxWaitMs` when nothing is pending), then
// a pending Ctrl-Break or close request takes effect.
void Service(int maxWaitMs);
// After a wait for input, the next Delay counts from the present moment.
void RestartSchedule();
}  // namespace platform

// ---- typed files --------------------------------------------------------
enum class FileAccess { ReadWrite, ReadOnly };

struct TypedFile {
  std::string name;
  int recordSize = 0;
  int fd = -1;
  long position = 0;  // record number of the next Read or Write
  // Rewrite writes to a temporary file beside the target and renames it over
  // the target at Close, so a failed save never leaves a half-written file.
  std::string tempName;
};

// Each operation does its own I/O check: a failure ends the program with the
// DOS error number (2 not found, 5 access denied, 100 read past end, 101 disk
// full, 150 write-protected, ...).
void Assign(TypedFile& file, const std::string& name);
void Reset(TypedFile& file, int recordSize, FileAccess access = FileAccess::ReadWrite);
void Rewrite(TypedFile& file, int recordSize);
void Seek(TypedFile& file, long record);
void Read(TypedFile& file, void* record);
void Write(TypedFile& file, const void* record);
void Close(TypedFile& file);

// The DOS error number for an OS errno.
int DosErrorFromErrno(int err);
