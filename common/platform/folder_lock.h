#pragma once
// One program at a time in a game folder: Vyx, SETUP and ZORDAN each hold a lock on
// the folder's lock file while they run, so that one never writes back a record older
// than what another saved meanwhile.

namespace platform {

inline constexpr const char* kLockFileName = "VYX.LCK";

// Takes the folder's lock for `program` ("Vyx", "SETUP", "ZORDAN"). When another
// program holds it, the run ends at once with "NAME juz dziala w tym folderze"
// (NAME: the holder) and exit code 1, nothing written. A folder where no lock file
// can be made (read-only) is used without one: the program's own files fail there.
// In the page, whose folder is the tab's own, the lock always comes (one tab plays
// at a time by the page's own rule).
void LockGameFolder(const char* program);
// The lock goes with the run (RunProgram), and the lock file with it.
void ReleaseGameFolder();

}  // namespace platform
