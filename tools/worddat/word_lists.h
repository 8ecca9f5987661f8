#pragma once
// The word lists as the game reads them: text lists (one upper-case five-letter
// word per line) turned into files of 6-byte records, a length byte and the letters.
#include <string>
#include <string_view>

inline constexpr int kEasyMinimum = 890;  // records the game draws from Vyx1.dat
inline constexpr int kHardMinimum = 299;  // and from Vyx2.dat
inline constexpr int kRecordSize = 6;

struct WordFiles {
  std::string easy, hard;  // the bytes of Vyx1.dat and Vyx2.dat
  std::string error;       // empty when both lists are good
};

// The names are only used in the error text ("easy.txt:12: ...").
WordFiles ConvertWordLists(std::string_view easyText, std::string_view easyName, std::string_view hardText,
                           std::string_view hardName);
