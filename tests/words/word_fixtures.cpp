/*
 * Builds word lists whose letters encode the record index, lowest base-26 digit first: 27 gives
 * BBAAA. Hard lists overwrite only the fifth letter, which FixtureIndex ignores.
 */
#include "word_fixtures.h"

std::string FixtureWord(int i) {
  std::string word;
  for (int k = 0; k < 5; ++k, i /= 26) word.push_back(static_cast<char>('A' + i % 26));
  return word;
}

int FixtureIndex(const char* letters) {
  int i = 0;
  for (int k = 3; k >= 0; --k) i = i * 26 + (letters[k] - 'A');
  return i;
}

std::string FixtureList(int count, bool hard, char lengthByte) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    std::string word = FixtureWord(i);
    if (hard) word[4] = 'Z';
    bytes += lengthByte + word;
  }
  return bytes;
}
