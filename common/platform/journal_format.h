#pragma once
// The tournament journal's file: one place for its format, which the game writes as
// a tournament goes and reads to resume it. Text lines, each ending in the CRC-32 of
// what stands before it (8 hex digits), so a line torn or damaged on disk is known:
//   VYXJ 1 PROGRAM BUILD          the format's version; the program and build that wrote it
//   S PLATFORM PROGRAMSTATE       what the run starts from, both parts in hex
//   K STEP MS CODE                a character key      (STEP: the device's waits and polls
//   X STEP MS SCAN                an extended key       counted from the start, at which the
//   P STEP MS HEXTEXT             a paste (UTF-8)       input came; MS: the program's clock
//   M STEP MS X Y BUTTONS         the pointer moved     then, from the start)
//   T STEP MS                     a step mark: the device on turn has gone past STEP
//                                 (sent to a second device only, never in the file)
//   C STEP MS                     a step mark for a device come back into its room: the
//                                 other stands past STEP, to be followed so far whoever
//                                 is on turn; its whole journal follows (sent only,
//                                 never in the file)
// The input comes back at the same step, so the program meets it at the same point of
// its run; the time is the moment it came, for playing it back at its own pace.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::journal {

inline constexpr int kFormatVersion = 1;

struct Entry {
  enum Kind : char {
    Key = 'K',
    Extended = 'X',
    Paste = 'P',
    Pointer = 'M',
    StepMark = 'T',
    CatchUpMark = 'C'
  } kind = Key;
  int64_t step = 0;
  int64_t ms = 0;
  int x = 0, y = 0;  // Key, Extended: x is the code; Pointer: the position
  unsigned buttons = 0;
  std::string text;  // Paste
};

struct Contents {
  std::string platformState;  // bytes
  std::string programState;   // bytes
  std::vector<Entry> entries;
  size_t wholeLength = 0;  // bytes up to the end of the last whole line
};

std::string HeaderLine(std::string_view program, std::string_view build);
std::string StartLine(std::string_view platformState, std::string_view programState);
std::string EntryLine(const Entry& entry);

// One sealed entry line (without its line break), as sent to a second device.
bool ReadEntryLine(std::string_view line, Entry& entry);

enum class Reading { Read, Foreign, Damaged };
// Reads a journal of `program` as written by `build`. A last line without its line
// break (torn as the program was stopped) is left out; any other fault makes the
// journal damaged, with the reason in `why`.
Reading ReadJournal(std::string_view text, std::string_view program, std::string_view build, Contents& contents,
                    std::string& why);

}  // namespace platform::journal
