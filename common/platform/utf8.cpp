/*
 * Converts between code points and UTF-8 bytes, one character per call; the encoder writes
 * whatever value it is given, while the decoder checks each sequence.
 */
#include "platform/utf8.h"

namespace platform {

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+20AC becomes E2 82 AC: the top four bits, then two groups of six.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

char32_t DecodeUtf8(std::string_view text, size_t& pos) {
  constexpr char32_t kMalformed = U'\uFFFD';
  const auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) return lead;
  // A stray continuation byte (80 to BF) or F8 and above gets 0, which the next line rejects.
  const size_t extra = lead >= 0xF8 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (extra == 0 || pos + extra > text.size()) return kMalformed;
  // The mask drops the length bits: 1F, 0F or 07 for one, two or three further bytes.
  char32_t ch = lead & (0x3F >> extra);
  for (size_t i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if ((next & 0xC0) != 0x80) return kMalformed;
    ch = (ch << 6) | (next & 0x3F);
  }
  // The shortest form only, and no surrogate halves or values beyond Unicode.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // C0 80 decodes to 0, below 0x80, so it is refused.
  if (ch < kSmallest[extra] || (ch >= 0xD800 && ch <= 0xDFFF) || ch > 0x10FFFF) return kMalformed;
  // Moved only now, so every failure above leaves `pos` just past the lead byte.
  pos += extra;
  return ch;
}

}  // namespace platform
