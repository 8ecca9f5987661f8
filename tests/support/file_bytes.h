#pragma once
// A whole file as bytes, and back.
#include <filesystem>
#include <string>

std::string ReadBytes(const std::filesystem::path& path);  // "" when missing
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
