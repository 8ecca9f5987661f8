#pragma once
// UTF-8, the encoding of the terminals the programs print to and of the text that
// the window, the page and the terminal hand over as typed or pasted.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

void AppendUtf8(std::string& out, char32_t ch);

// The character that starts at `pos`, moving `pos` past it. A malformed or cut short
// sequence gives U+FFFD (no code page byte shows it) and moves past its first byte
// only, so the next character is not lost. Only while pos < text.size().
char32_t DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace platform
