#pragma once
// ZORDAN: writes a fresh SETUP.GRA with the default settings after the user confirms.

// The whole program; ends through Halt.
void ZordanMain();
