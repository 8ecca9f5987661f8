#pragma once
// Files of fixed-size records, with the I/O check of every operation. Files are
// read only when they are regular files.
#include <signal.h>

#include <string>

enum class FileAccess { ReadWrite, ReadOnly };

// A file rewritten is always its old content or its new one, whole: Rewrite
// writes to a temporary file of its own beside the file (beside where a link
// points), with the file's owner, group and mode, and Close flushes it and
// renames it over the file. Where the folder refuses that temporary file, the
// disk has no room for it, the saver is not the file's owner or the file has
// other names (hard links), the file is rewritten in place: the record written
// over the old one in one write, cut to its length and flushed at Close; a
// failure on the way puts the old content back. Only a regular file is written.
enum class Rewriting { No, BesideIt, InPlace };

struct TypedFile {
  std::string name;
  int recordSize = 0;
  int fd = -1;
  long position = 0;  // record number of the next Read or Write
  Rewriting rewriting = Rewriting::No;
  std::string target;         // the file the name stands for (links followed)
  bool replacesFile = false;  // the target was there when the rewrite began
  std::string tempName;       // the temporary file, while there is one
  int tempLock = -1;          // keeps its lock (file_replacement.h) from the write to the rename
  std::string before;         // rewriting in place: the old content, put back if the rewrite fails
  sigset_t signalsBefore{};   // the signal mask before the rewrite held the end signals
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
