#pragma once
// What a save needs beside the typed-file calls: where the file really is, a
// temporary file of its own beside it, and the signals held off meanwhile.
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform {

// The file a name stands for: a symbolic link followed to its end (which need
// not exist yet); any other name as it is.
std::string ResolvedTarget(const std::string& name);

// The mode a new file gets: 0666 less the process's umask.
mode_t NewFileMode();

// Creates a new file beside `target` under a name no other file has
// (`target` + "." + six letters or digits), with exactly `mode`; its descriptor
// (open for reading too, so a save falling back in place can copy what it wrote),
// or -1 with errno set. The name is put in `tempName`. The file is locked (flock)
// while the descriptor is open, so that other saves leave it alone.
int CreateFileBeside(const std::string& target, mode_t mode, std::string& tempName);

// The temporary file takes the owner, group and mode of the file it replaces;
// false (errno set) when the saver may not give them, e.g. a group it is not in.
bool TakeOwnerAndMode(int fd, const struct stat& old);

// Temporary files that saves of `target` left beside it (killed before they could
// clean up): the saver's own, older than a minute and no longer locked by the
// save that made it, so no save still under way loses its file, however long it
// was held up (a stopped process, a suspend). Best effort.
void RemoveLeftoversBeside(const std::string& target);

// Makes a finished rename last: the folder holding `path` is flushed to disk.
// Best effort: a folder that cannot be opened for it keeps the rename anyway.
void SyncFolderOf(const std::string& path);

// A write past the process's file-size limit then fails with EFBIG instead of
// killing the program.
void IgnoreFileSizeLimitSignal();

// Interrupt, termination and hang-up signals wait while a save is under way,
// so that no temporary file is ever left behind; Release lets them through.
void HoldEndSignals(sigset_t& previous);
void ReleaseEndSignals(const sigset_t& previous);

}  // namespace platform
