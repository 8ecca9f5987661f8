#pragma once
// The steps of the tournament's end that tests reach one by one.

// Equal money: the program picks the entrant at random and waits for a key or a press.
void ResolveTie();
// Makes room at `place` (1..5) by moving the entries below it down; entry 5 drops out.
void InsertScore(int place);
// Enters currentName with finalScore into the score list when it beats entry 5;
// a new score goes above an existing one only when strictly greater.
bool EnterScoreList();
