#pragma once
// Data files (word lists, the driver file, fonts, the settings on load) are read
// only when they are regular files: a FIFO would block the program for ever, a
// device would feed it endless or no bytes, so either counts as a missing file.
#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// open(2) of `path` with `flags`, through the file system in force, that never waits on a FIFO or a device; -1
// with errno ENOENT when the name is there but is no regular file.
int OpenRegularFile(const char* path, int flags);

// The whole content of a regular file of at most `maxSize` bytes; nothing when it
// is missing, no regular file, unreadable or longer.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxSize);

}  // namespace platform
