#pragma once
// A scratch folder made current once per fuzzing process.
#include <string>
#include <string_view>

void EnterFuzzFolder();
void WriteFuzzFile(const std::string& name, std::string_view bytes);
std::string ReadFuzzFile(const std::string& name);
