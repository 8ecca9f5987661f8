#pragma once
// How a listener hears ZORDAN's own words: its texts are written without diacritics.
#include <span>

#include "platform/narration.h"

std::span<const platform::SpokenWord> ZordanSpokenWords();
