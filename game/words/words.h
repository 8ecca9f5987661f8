#pragma once
// Word play: the secret word, one word's guesses, the computer's guesses.

// Draws game.secretWord for game.wordLevel (a level outside 0..3 plays as Easy).
void PickWord();

enum class WordOutcome { Found, NotFound, QuitRequested };
// Plays the current word; QuitRequested when a human pressed ESC or clicked "Wyjdz"
// (the caller then asks ConfirmQuit).
WordOutcome PlayWord();

void MarkGuess();
void ShowGuessRow();
void UpcaseKey();
void GiveLastChance();
void RevealWord();
void ComputerGuess();
