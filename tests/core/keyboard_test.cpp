// Text handed over as UTF-8 (typed in the window, pasted anywhere) becomes code page
// 437 keys; a paste stops at its first line break.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/utf8.h"
#include "polish_letters.h"

namespace {

std::u32string DecodeAll(std::string_view text) {
  std::u32string out;
  for (size_t pos = 0; pos < text.size();) out += platform::DecodeUtf8(text, pos);
  return out;
}

TEST(Utf8, DecodesWellFormedAndMarksMalformedBytes) {
  const std::pair<std::string_view, std::u32string> cases[] = {
      {"a", U"a"},
      {"\xC4\x85", U"\u0105"},      // ą
      {"\xE2\x82\xAC", U"\u20AC"},  // €
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\xC4", U"\uFFFD"},  // cut short at the end
      {"\xC4"
       "a",
       U"\uFFFDa"},  // cut short: the next character kept
      {"\xE2\x82"
       "b",
       U"\uFFFD\uFFFDb"},
      {"\x80"
       "c",
       U"\uFFFDc"},  // a lone continuation byte
      {"\xFF", U"\uFFFD"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate half
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {std::string_view("x\0y", 3), std::u32string(U"x\0y", 3)},
  };
  for (const auto& [text, chars] : cases) EXPECT_EQ(DecodeAll(text), chars) << text;
}

std::string QueuedKeys() {
  std::string keys;
  while (platform::KeyWaiting()) keys += static_cast<char>(platform::TakeKey());
  return keys;
}

TEST(Paste, TypesUpToTheFirstLineBreak) {
  const std::pair<std::string_view, std::string> cases[] = {
      {"note", "note"},
      {"line one\rOP\r\r", "line one"},
      {"line one\nOP\n", "line one"},
      {"a\r\nb", "a"},
      {"\rOP", ""},
      {"Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87", "Zazolc"},  // Polish letters as their base letter
      {"x\xE2\x82\xAC"
       "y",
       "xy"},  // outside the code page: no key
      {"a\tb\x1B"
       "c",
       "abc"},  // control characters give no key
      {"\xC3\xA4", "\x84"},
      {"\xC4\rOP", ""},  // a cut short byte before the break
  };
  for (const auto& [paste, keys] : cases) {
    platform::ClearKeys();
    platform::PushPaste(paste);
    EXPECT_EQ(QueuedKeys(), keys) << paste;
  }
}

TEST(Paste, EveryPolishLetterTypesItsBaseLetter) {
  for (const auto& polish : kPolishLetters) {
    platform::ClearKeys();
    platform::PushPaste(polish.utf8);
    EXPECT_EQ(QueuedKeys(), std::string(1, polish.base)) << polish.utf8;
  }
}

// A pasted line longer than the type-ahead buffer arrives whole, and no key typed
// while it is read gets in before its end.
TEST(Paste, ALongLineArrivesWholeAndTypedKeysWaitForIt) {
  platform::ClearKeys();
  const std::string line(40, 'k');
  platform::PushPaste(line + "\rQ");
  EXPECT_TRUE(platform::TypeAheadFull());
  EXPECT_FALSE(platform::PushKey('x'));
  EXPECT_EQ(QueuedKeys(), line);
  EXPECT_FALSE(platform::TypeAheadFull());
  platform::PushPaste(std::string(300, 'm'));
  EXPECT_EQ(QueuedKeys(), std::string(255, 'm'));
  platform::PushPaste(line);
  platform::ClearKeys();
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_FALSE(platform::TypeAheadFull());
}

}  // namespace
