/*
 * Copies settings records to strings and back as they lie in memory, so RecordBytes gives exactly
 * the size of the record.
 */
#include "settings_bytes.h"

#include <algorithm>
#include <cstring>

std::string RecordBytes(const GameSettings& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

GameSettings RecordFrom(const std::string& bytes) {
  GameSettings record;
  std::memset(static_cast<void*>(&record), 0, sizeof record);
  // The smaller size wins: a longer text is cut off instead of writing past the record.
  std::memcpy(static_cast<void*>(&record), bytes.data(), std::min(bytes.size(), sizeof record));
  return record;
}

GameSettings DefaultRecord() {
  GameSettings record;
  DefaultSettings(record);
  return record;
}

std::string DefaultSettingsBytes() { return RecordBytes(DefaultRecord()); }
