/*
 * Defines the one global record that the header declares extern.
 */
#include "game_state.h"

GameState game;
