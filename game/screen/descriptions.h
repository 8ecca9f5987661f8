#pragma once
// What a listener is told of the game screen beside the texts drawn on it: the
// marked letters, the given letter, whose turn, the counters, the draws. Short, in
// Polish; the pictures say the same to a player who sees them.
#include <cstdint>

enum class Counter { Bonus, Money, RedBalls };

void DescribeGuessRow();     // game.guess as game.marks marked it
void DescribeGivenLetter();  // the secret's first letter in the entry strip
void DescribeTypedLetter(char letter);
void DescribeErasedLetter(char letter);
void DescribeTurn();  // when another player than the one told last plays now
// When a player's value differs from the one told last.
void DescribeCounter(Counter counter, int16_t player1, int16_t player2);
void DescribeDrawnNumber();  // game.drawnNumber, crossed on the current player's board
void DescribeRedBall();
void DescribeRevealedWord();
// A new game screen, read afresh: the counters as first shown on it are not told, the turn is.
void ResetDescriptions();
