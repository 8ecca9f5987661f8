// SETUP's texts as a listener hears them: Polish with its diacritics.
#include <gtest/gtest.h>

#include "source_texts.h"
#include "spoken_words.h"

namespace {

TEST(SpokenWords, EveryWordOfSetupsTextsHasItsSpokenForm) {
  EXPECT_EQ(WordsWithoutSpokenForm("setup", {"spoken_words.cpp"}, SetupSpokenWords()), "");
}

}  // namespace
