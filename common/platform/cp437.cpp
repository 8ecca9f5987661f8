/*
 * Translates between code page 437 bytes, Unicode characters and plain ASCII by way of constant
 * tables. The way out is by direct index: one table gives a byte's Unicode glyph, others its ASCII
 * look-alike, with frame bytes first reduced to the directions in which their lines leave the
 * cell. The way back from a typed character folds Polish letters, passes printable ASCII through
 * and then searches the upper half of the glyph table. Nothing here changes at run time, so calls
 * may come in any order.
 */
#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace platform {
namespace {
// Glyph of every byte as the PC character set draws it (0 and 32 both blank).
constexpr std::array<char32_t, 256> kUnicode = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Polish letters typed with their marks arrive as the base letter: the game's
// texts and words are written without diacritics.
constexpr std::pair<char32_t, char> kPolishBase[] = {
    {U'ą', 'a'}, {U'ć', 'c'}, {U'ę', 'e'}, {U'ł', 'l'}, {U'ń', 'n'}, {U'ó', 'o'}, {U'ś', 's'},
    {U'ź', 'z'}, {U'ż', 'z'}, {U'Ą', 'A'}, {U'Ć', 'C'}, {U'Ę', 'E'}, {U'Ł', 'L'}, {U'Ń', 'N'},
    {U'Ó', 'O'}, {U'Ś', 'S'}, {U'Ź', 'Z'}, {U'Ż', 'Z'}};
// Where each line of a box-drawing byte (179..218) leaves its cell.
constexpr uint8_t kBoxFirst = 179;
// Single and double lines are not told apart: 196 and 205 both hold kLeft | kRight. The order is
// the byte order, since the index is the byte less kBoxFirst.
constexpr uint8_t kBoxJoins[] = {
    kUp | kDown,         kUp | kDown | kLeft,  kUp | kDown | kLeft,  kUp | kDown | kLeft,  kDown | kLeft,
    kDown | kLeft,       kUp | kDown | kLeft,  kUp | kDown,          kDown | kLeft,        kUp | kLeft,
    kUp | kLeft,         kUp | kLeft,          kDown | kLeft,        kUp | kRight,         kUp | kLeft | kRight,
    kDown | kLeft | kRight, kUp | kDown | kRight, kLeft | kRight,   kUp | kDown | kLeft | kRight,
    kUp | kDown | kRight, kUp | kDown | kRight, kUp | kRight,        kDown | kRight,       kUp | kLeft | kRight,
    kDown | kLeft | kRight, kUp | kDown | kRight, kLeft | kRight,   kUp | kDown | kLeft | kRight,
    kUp | kLeft | kRight, kUp | kLeft | kRight, kDown | kLeft | kRight, kDown | kLeft | kRight, kUp | kRight,
    kUp | kRight,        kDown | kRight,       kDown | kRight,       kUp | kDown | kLeft | kRight,
    kUp | kDown | kLeft | kRight, kUp | kLeft, kDown | kRight,
};
// 218 - 179 + 1 = 40 entries; one left out would shift the joins of every byte after it.
static_assert(std::size(kBoxJoins) == 218 - kBoxFirst + 1);

// The ASCII look-alike of each byte that is no printable ASCII itself.
constexpr std::string_view kAsciiLow = " oo****oooooodd*><|!PS_|^v><L-^v";        // 0..31
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--?" "?!<>"                         // 128..175
    "###"                                                                          // 176..178
    "aBGpSsutFOOd8fen=+><()/~o..vn2# ";                                            // 224..255
static_assert(kAsciiLow.size() == 32 && kAsciiHigh.size() == 48 + 3 + 32);

}  // namespace

// The table has 256 entries, so no byte can index past its end.
char32_t Cp437ToUnicode(uint8_t code) { return kUnicode[code]; }

uint8_t BoxLineJoins(uint8_t code) {
  // The lower bound is tested first, so the subtraction cannot go negative. Byte 196 gives index
  // 17, which is kLeft | kRight.
  return code >= kBoxFirst && code < kBoxFirst + std::size(kBoxJoins) ? kBoxJoins[code - kBoxFirst] : 0;
}

// The tests run in rising byte order, and each relies on the ones above having returned.
char Cp437ToAscii(uint8_t code) {
  if (code < 32) return kAsciiLow[code];
  if (code < 127) return static_cast<char>(code);
  if (code == 127) return '^';
  if (code <= 178) return kAsciiHigh[code - 128];
  // Zero joins means the byte is no frame piece, so 219 and up fall through. Straight lines keep
  // their direction, while corners, tees and crossings all become +.
  if (const uint8_t joins = BoxLineJoins(code)) {
    if (joins == (kUp | kDown)) return '|';
    return joins == (kLeft | kRight) ? '-' : '+';
  }
  if (code <= 223) return '#';  // the blocks
  // Skips the 48 + 3 characters for 128..178: byte 233 reads index 233 - 224 + 51 = 60, an O.
  return kAsciiHigh[code - 224 + 48 + 3];
}

int UnicodeToCp437(char32_t ch) {
  // This must come before the table search: ó is also byte 162 there and would otherwise not
  // become a plain o.
  for (const auto& [letter, base] : kPolishBase)
    if (letter == ch) return static_cast<unsigned char>(base);
  if (ch >= 0x20 && ch < 0x7F) return static_cast<int>(ch);
  // Starts at 128, so the pictures of bytes 0..31 and 127 are not found: a typed ☺ gives -1, not
  // control code 1.
  for (int code = 128; code < 256; ++code)
    if (kUnicode[code] == ch) return code;
  return -1;
}

}  // namespace platform
