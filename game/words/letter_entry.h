#pragma once
// A human's guess: letters 2 to 5 typed or clicked into the entry strip, then Enter.

// True when the guess was accepted (game.guess positions 2 to 5 set); false when
// ESC or "Wyjdz" asked to end the game.
bool EnterGuess();
