#pragma once
// Small word-list files whose records tell which record they are.
#include <string>

// Record i of a fixture list: i in base 26, lowest digit first, so first letters vary.
std::string FixtureWord(int i);
int FixtureIndex(const char* letters);  // the inverse, of the first four letters
// A list file of `count` records; hard lists end every word in "Z".
std::string FixtureList(int count, bool hard = false, char lengthByte = 5);
inline bool IsHardFixture(const char* letters) { return letters[4] == 'Z'; }
