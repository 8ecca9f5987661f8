#pragma once
// Writing Unicode characters as UTF-8, the encoding of the terminals the programs
// print to.
#include <string>

namespace platform {

void AppendUtf8(std::string& out, char32_t ch);

}  // namespace platform
