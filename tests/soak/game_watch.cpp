/*
 * Compares the game's global state with a copy from the previous look and records each rule broken
 * in between. The looks happen in Poll and SleepUntil, which run Check before the headless device
 * waits, so only what is still changed at such a moment is seen. Check deals first with the
 * budget, the first look and the start of a tournament, where large jumps are normal. Only then
 * does it compare players and score list and take a new copy. Leaving graphics sets the flag by
 * which Check knows the next tournament.
 */
#include "game_watch.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "player_fields.h"

namespace {

// Cells are counted from 1, so cell 4 is element 3 of the marks.
constexpr int kPreMarked[] = {4, 6, 7, 9, 17, 19, 20, 22};

// A board of 25 zeros counts as not dealt yet, and the checks on its numbers and marks are
// skipped.
bool Dealt(const GameState& g, int player) {
  const int16_t* n = BoardNumbers(player, g);
  return std::any_of(n, n + 25, [](int16_t v) { return v != 0; });
}

bool ValidNumbers(const GameState& g, int player) {
  bool seen[91] = {};
  for (int i = 0; i < 25; ++i) {
    const int n = BoardNumbers(player, g)[i];
    // The range is tested before seen[n] is read, as n is the index into its 91 elements.
    if (n < 1 || n > 90 || seen[n]) return false;
    seen[n] = true;
  }
  return true;
}

bool FreshMarks(const GameState& g, int player) {
  const int16_t* m = BoardMarks(player, g);
  for (int cell = 1; cell <= 25; ++cell) {
    const bool pre = std::find(std::begin(kPreMarked), std::end(kPreMarked), cell) != std::end(kPreMarked);
    // Marks must be exactly 1 or 0; another non-zero value in a pre-marked cell fails too.
    if (m[cell - 1] != (pre ? 1 : 0)) return false;
  }
  return true;
}

bool SameBoard(const GameState& a, const GameState& b, int player) {
  return std::equal(BoardNumbers(player, a), BoardNumbers(player, a) + 25, BoardNumbers(player, b)) &&
         std::equal(BoardMarks(player, a), BoardMarks(player, a) + 25, BoardMarks(player, b));
}

bool SameList(const SavedState& a, const SavedState& b) {
  for (int i = 0; i < 5; ++i)
    if (a.scoreValues[i] != b.scoreValues[i] || a.scoreNames[i].Text() != b.scoreNames[i].Text()) return false;
  return true;
}

// The list with (name, score) entered before the first entry it beats; the last
// entry drops out. Unchanged when it beats none.
SavedState Entered(const SavedState& list, const String255& name, int32_t score) {
  SavedState entered = list;
  // An equal score stays ahead of the new one. With 50, 40, 30, 20, 10 and a new 30 the place is
  // 3, and the list becomes 50, 40, 30, 30, 20.
  int place = 0;
  while (place < 5 && list.scoreValues[place] >= score) ++place;
  // Moves entries down from the bottom up, so that none is overwritten before it has been copied.
  for (int i = 4; i > place; --i) {
    entered.scoreValues[i] = list.scoreValues[i - 1];
    entered.scoreNames[i] = list.scoreNames[i - 1];
  }
  if (place < 5) {
    entered.scoreValues[place] = static_cast<int16_t>(score);
    entered.scoreNames[place] = name;
  }
  return entered;
}

bool AtTournamentStart(const GameState& g) {
  return g.wordNumber == 1 && g.money1 == 0 && g.money2 == 0 && g.bonus1 == 0 && g.bonus2 == 0 &&
         g.redBalls1 == 3 && g.redBalls2 == 3;
}

}  // namespace

void GameWatch::Poll(int maxWaitMs) {
  Check();
  HeadlessDevice::Poll(maxWaitMs);
}

void GameWatch::SleepUntil(int64_t deadlineMs) {
  Check();
  HeadlessDevice::SleepUntil(deadlineMs);
}

void GameWatch::Fail(const std::string& what) {
  // A broken rule can show at one poll after another, so the list stops at 20 entries and a
  // closing "...".
  if (failures_.size() < 20)
    failures_.push_back(what + " (word " + std::to_string(game.wordNumber) + ", at " + std::to_string(NowMs()) +
                        " ms)");
  else if (failures_.size() == 20)
    failures_.emplace_back("...");
}

void GameWatch::LeaveGraphics() {
  textMode_ = true;
  HeadlessDevice::LeaveGraphics();
}

void GameWatch::CheckPlayer(int player, const GameState& before) {
  auto who = [player] { return "player " + std::to_string(player) + ": "; };
  if (RedBalls(player) < 0) Fail(who() + "red balls below 0");
  const bool boardChanged = !SameBoard(before, game, player);
  if (boardChanged && Dealt(game, player) && !ValidNumbers(game, player))
    Fail(who() + "board is not 25 different numbers from 1 to 90");
  // Looks at the numbers alone: crossing out a cell changes the board too, but must not call for
  // fresh marks.
  const bool newBoard =
      !std::equal(BoardNumbers(player, before), BoardNumbers(player, before) + 25, BoardNumbers(player));
  if (newBoard && Dealt(game, player) && !FreshMarks(game, player))
    Fail(who() + "new board without exactly the pre-marked cells");
  const bool countersChanged = Money(player, before) != Money(player) || Bonus(player, before) != Bonus(player) ||
                               RedBalls(player, before) != RedBalls(player);
  // The turn may pass between two looks, so a change counts as wrong only if the player was on
  // turn at neither of them.
  if ((boardChanged || countersChanged) && game.currentPlayer != player && before.currentPlayer != player)
    Fail(who() + "board or counters changed during the opponent's turn");
  // The old bonus is added because the new one must be 0: money 500 and bonus 1200 give 1700. The
  // sum wraps to 16 bits like the stored value, so 32000 + 1000 is expected as -32536.
  if (Money(player, before) != Money(player)) {
    // Money moves only at a full line: the whole bonus (with its 1000) goes over.
    if (Bonus(player) != 0 || Money(player) != static_cast<int16_t>(Money(player, before) + Bonus(player, before)))
      Fail(who() + "money changed other than by a full line");
  }
}

void GameWatch::Check() {
  // Throws rather than records, since a run that hangs would never come back to report its
  // failures.
  if (NowMs() > budgetMs_ || Polls() > budgetPolls_) throw platform::ScriptExhausted("run over its budget: hangs");
  if (!seen_) {
    last_ = game;
    seen_ = true;
    return;
  }
  // The flag is needed besides the values: the counters can stay at their starting values for many
  // polls, and each would count as another tournament.
  if (textMode_ && AtTournamentStart(game) && InGraphics()) {
    // A new tournament (names were asked in text mode): everything starts afresh;
    // the boards are dealt once the banner has gone.
    textMode_ = false;
    ++started_;
    // A tournament is credited with reaching word 20 only when the next one starts, from the last
    // copy of its state.
    if (last_.wordNumber >= 20) ++finished_;
    last_ = game;
    secretChanges_ = 0;
    dealing_ = true;
    return;
  }
  // While either board still equals the copy taken at the start, dealing is not over and no rule
  // is checked. A word number other than 1 ends the wait in any case.
  if (dealing_) {
    // The first look after the banner: the fresh boards of both players.
    if (game.wordNumber == 1 && (SameBoard(game, last_, 1) || SameBoard(game, last_, 2))) return;
    dealing_ = false;
    for (int player : {1, 2})
      if (!FreshMarks(game, player)) Fail("a tournament starts without exactly the pre-marked cells");
    // Makes the fresh boards the base for comparison; otherwise CheckPlayer would report the
    // waiting player's board as changed during the opponent's turn.
    last_ = game;
  }
  if (game.wordNumber != last_.wordNumber) {
    ++words_;
    secretChanges_ = 0;
  }
  // One change per word is allowed, for setting the word. The count is reset above first, so a
  // change that arrives together with a new word number is that word's first.
  if (std::memcmp(game.secretWord, last_.secretWord, 5) != 0 && ++secretChanges_ > 1)
    Fail("secret word changed within a word");
  CheckPlayer(1, last_);
  CheckPlayer(2, last_);
  CheckScoreList(last_);
  last_ = game;
}

// The list changes only by the entry of a tournament's winner, and stays ordered.
void GameWatch::CheckScoreList(const GameState& before) {
  if (SameList(before, game)) return;
  if (!SameList(Entered(before, game.currentName, game.finalScore), game))
    Fail("the score list changed other than by entering " + game.currentName.Text() + " with " +
         std::to_string(game.finalScore));
  // Checked apart from the entry itself: inserting correctly into a list already out of order
  // would pass the test above. Equal neighbours are allowed.
  for (int i = 1; i < 5; ++i)
    if (game.scoreValues[i - 1] < game.scoreValues[i]) Fail("the score list is out of order");
}
