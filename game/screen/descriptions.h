#pragma once
// What a listener is told of the game screen beside the texts drawn on it: the
// marked letters, the given letter, whose turn, the guess's number, the counters,
// the draws and the tournament's end, in Polish with its numbers declined; and the
// game's state on the repeat key. The pictures say the same to a player who sees them.
#include <cstdint>
#include <string>

enum class Counter { Bonus, Money, RedBalls };

void DescribeGuessRow();  // game.guess as game.marks marked it
// The word's first letter and both players' counters; the message before it named
// the player who begins.
void DescribeWordStart();
void DescribeTypedLetter(char letter);
void DescribeErasedLetter(char letter);
void DescribeTooFewLetters(int entered);  // Enter before the four letters
void DescribeTurn();                      // when another player than the one told last plays now
void NoteTurnShown();                     // a message named the player who plays now
// A guess begins: its number on the word board (1 to 5), or the opponent's last chance.
void DescribeGuessStart(int guessNumber, bool lastChance);
// When a player's value differs from the one told last.
void DescribeCounter(Counter counter, int16_t player1, int16_t player2);
// game.drawnNumber, crossed in `cell` (0 to 24, row by row) of the current player's
// board; `missingForLine`: the fewest cells a line of that board still lacks.
void DescribeDrawnNumber(int cell, int missingForLine);
void DescribeRevealedWord();
void DescribeTournamentEnd();  // who has how much, who wins
// A new game screen, read afresh: the counters as first shown on it are not told, the
// turn is; the repeat key tells the tournament's state from now on.
void ResetDescriptions();
// What the repeat key tells on the game screen: the word, whose turn, the guess and
// the rows left, the rows so far, and both players' counters, one line each.
std::string TournamentRecap();

// Polish numbers with their noun: "1 czerwona kula", "2 czerwone kule", "5 czerwonych kul".
std::string RedBallsText(int16_t count);  // how many a player has left
std::string MoneyText(int16_t amount);    // "1100 złotych"
