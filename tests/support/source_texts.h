#pragma once
// The texts a program's sources write: the string literals of its folder, as the
// program holds them (code page 437 bytes), for the check that each has a spoken form.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/narration.h"

// Every literal under VYX_SOURCE_DIR/`folder` but those of `main.cpp` (the command
// line's English help, never narrated) and of the files in `spokenAlready` (the
// descriptions and the table of spoken words themselves, written in Polish).
std::vector<std::string> ProgramTexts(std::string_view folder, const std::vector<std::string>& spokenAlready);

// The words of those texts that `table` has no spoken form for, one blank apart (""
// when there is none), with the table set for the run.
std::string WordsWithoutSpokenForm(std::string_view folder, const std::vector<std::string>& spokenAlready,
                                   std::span<const platform::SpokenWord> table);
