#pragma once
// SETUP.GRA records as the bytes a file holds, and back.
#include <string>

#include "settings.h"

std::string RecordBytes(const GameSettings& record);
// The first 190 bytes; a shorter text leaves the rest 0.
GameSettings RecordFrom(const std::string& bytes);
GameSettings DefaultRecord();
// The 190 bytes of the default record.
std::string DefaultSettingsBytes();
