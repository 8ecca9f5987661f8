#include "spoken_words.h"

namespace {

// Every word of ZORDAN's texts, as written and as spoken (two words together where one
// alone would be spoken in the wrong case); a new text's words go here.
constexpr platform::SpokenWord kWords[] = {
    {"Czy", "Czy"},
    {"GRA", "GRA"},
    {"Koniec", "Koniec"},
    {"N", "N"},
    {"SETUP", "SETUP"},
    {"ZORDAN", "ZORDAN"},
    {"T", "T"},
    {"chcesz", "chcesz"},
    {"na", "na"},
    {"napewno", "na pewno"},
    {"nowo", "nowo"},
    {"pli", "plik"},
    {"programu", "programu"},
    {"utworzyc", "utworzyć"},

};

}  // namespace

std::span<const platform::SpokenWord> ZordanSpokenWords() { return kWords; }
