// The marking rule: each position on its own, letters never used up, the given
// first letter never counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game_state.h"
#include "words/words.h"

namespace {

std::string Marks(const std::string& secret, const std::string& guess) {
  game = GameState{};
  std::copy_n(secret.begin(), 5, game.secretWord);
  std::copy_n(guess.begin(), 5, game.guess);
  MarkGuess();
  std::string marks;
  for (int16_t mark : game.marks) marks.push_back(mark == Exact ? 'E' : mark == Misplaced ? 'M' : '-');
  return marks;
}

TEST(MarkGuess, Table) {
  const struct {
    const char *secret, *guess, *marks;
  } table[] = {
      // Both E's point to the one unmatched E.
      {"KOLEJ", "KEELO", "MMMM"},
      // The E in place is matched exactly, so no other E is marked.
      {"KOMEK", "KEEEE", "--E-"},
      // The given first letter never makes a letter misplaced.
      {"KOLEJ", "KKLEJ", "-EEE"},
      // The A at 4 points to the unmatched A at 5, not to the matched A at 2.
      {"KARTA", "KATAR", "EMMM"},
      {"KOLEJ", "KOLEJ", "EEEE"},
      {"KOLEJ", "KABCD", "----"},
      // A letter guessed twice, once in the secret and unmatched: misplaced at both places.
      {"KOLEJ", "KJAJB", "M-M-"},
      // Twice in the secret, both unmatched: still misplaced wherever guessed.
      {"KAKAO", "KXAXA", "-M-M"},
      // Twice in the secret, one matched: the other one still makes a guess letter misplaced.
      {"KAKAO", "KAXXA", "E--M"},
      // Twice in the secret, both matched: an extra one elsewhere is absent.
      {"KAKAO", "KAAAX", "E-E-"},
      // The first letter of the secret found again in the guess counts only where the secret has it.
      {"KOTEK", "KKKKK", "---E"},
      {"KOTEK", "KKOTE", "MMMM"},
  };
  for (const auto& row : table)
    EXPECT_EQ(Marks(row.secret, row.guess), row.marks) << row.secret << " " << row.guess;
}

}  // namespace
