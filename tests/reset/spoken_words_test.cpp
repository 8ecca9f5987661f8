// ZORDAN's texts as a listener hears them: Polish with its diacritics.
#include <gtest/gtest.h>

#include "source_texts.h"
#include "spoken_words.h"

namespace {

TEST(SpokenWords, EveryWordOfZordansTextsHasItsSpokenForm) {
  EXPECT_EQ(WordsWithoutSpokenForm("reset", {"spoken_words.cpp"}, ZordanSpokenWords()), "");
}

}  // namespace
