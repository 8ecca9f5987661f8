#pragma once
// Code page 437, the character set of the programs' screens and keys.
#include <cstdint>

namespace platform {

// The Unicode character that shows byte `code` as the PC draws it (177 as ▒, 175 as », 251 as √).
char32_t Cp437ToUnicode(uint8_t code);
// A terminal that takes no UTF-8 is drawn for in ASCII: each byte's look-alike
// (frames as |, - and +, blocks as #, accented letters as their base letter).
char Cp437ToAscii(uint8_t code);
// The lines of a box-drawing byte, as kUp | kDown | kLeft | kRight; 0 for others.
inline constexpr uint8_t kUp = 1, kDown = 2, kLeft = 4, kRight = 8;
uint8_t BoxLineJoins(uint8_t code);
// The code page 437 byte for a typed character: printable ASCII as itself, Polish
// letters with diacritics as their base letter, others by the table; -1 when none.
int UnicodeToCp437(char32_t ch);

}  // namespace platform
