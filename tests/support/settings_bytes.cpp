/*
 * Converts settings records to strings and back through EncodeSettings and DecodeSettings, so that
 * both directions use the program's own record layout.
 */
#include "settings_bytes.h"

#include <algorithm>

std::string RecordBytes(const GameSettings& record) {
  const SettingsBytes bytes = EncodeSettings(record);
  return std::string(bytes.begin(), bytes.end());
}

GameSettings RecordFrom(const std::string& bytes) {
  // Zeroed here, since the copy below may fill only its start.
  SettingsBytes record{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
  return DecodeSettings(record);
}

GameSettings DefaultRecord() {
  GameSettings record;
  DefaultSettings(record);
  return record;
}

std::string DefaultSettingsBytes() { return RecordBytes(DefaultRecord()); }
