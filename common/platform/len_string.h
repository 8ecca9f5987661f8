#pragma once
// A length-prefixed 8-bit string of fixed capacity: one length byte, then
// `Capacity` character bytes of which the first `length` are the text.
// Bytes after the text are kept as they are: the settings file carries them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

template <int Capacity>
struct LenString {
  static_assert(Capacity > 0 && Capacity <= 255);
  uint8_t length = 0;
  std::array<char, Capacity> chars{};

  // The text; a stored length above the capacity (a damaged file) counts as the capacity.
  int Length() const { return std::min<int>(length, Capacity); }
  std::string_view View() const { return std::string_view(chars.data(), Length()); }
  std::string Text() const { return std::string(View()); }

  // Replaces the text, keeping its first `Capacity` bytes; bytes after it stay.
  void Assign(std::string_view text) {
    const int n = std::min<int>(static_cast<int>(text.size()), Capacity);
    std::copy_n(text.data(), n, chars.data());
    length = static_cast<uint8_t>(n);
  }
  template <int Other>
  void Assign(const LenString<Other>& other) {
    Assign(other.View());
  }

  bool Empty() const { return Length() == 0; }
  char operator[](int i) const { return chars[i]; }  // 0-based
};

// Strings the programs keep in memory (names, the note).
using String255 = LenString<255>;
