#pragma once
// The 18 Polish letters with diacritics and the base letter every key map types
// for each (code page 437 has none of them), for one table test per key map.
#include <array>
#include <string_view>

struct PolishLetter {
  char32_t letter;
  std::string_view utf8;
  char base;
};

inline constexpr std::array<PolishLetter, 18> kPolishLetters = {{
    {U'ą', "ą", 'a'},
    {U'ć', "ć", 'c'},
    {U'ę', "ę", 'e'},
    {U'ł', "ł", 'l'},
    {U'ń', "ń", 'n'},
    {U'ó', "ó", 'o'},
    {U'ś', "ś", 's'},
    {U'ź', "ź", 'z'},
    {U'ż', "ż", 'z'},
    {U'Ą', "Ą", 'A'},
    {U'Ć', "Ć", 'C'},
    {U'Ę', "Ę", 'E'},
    {U'Ł', "Ł", 'L'},
    {U'Ń', "Ń", 'N'},
    {U'Ó', "Ó", 'O'},
    {U'Ś', "Ś", 'S'},
    {U'Ź', "Ź", 'Z'},
    {U'Ż', "Ż", 'Z'},
}};
