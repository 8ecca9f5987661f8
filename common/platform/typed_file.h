#pragma once
// Files of fixed-size records, with the I/O check of every operation.
#include <string>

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
