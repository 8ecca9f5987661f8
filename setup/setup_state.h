#pragma once
// SETUP's one global state record, alive for the whole run.
#include <cstdint>

#include "saved_state.h"

// The options, score list and note (SavedState) as loaded from SETUP.GRA or
// changed in the menus.
struct SetupState : SavedState {
  // The marker menu of the open menu: screen rows.
  int16_t menuRow = 6;
  int16_t previousRow = 7;
  unsigned char lastKey = 0;

  int16_t exitRequested = 0;  // 1 once leaving was confirmed

  // Text cell of the mouse pointer at the last click.
  int16_t mouseColumn = 0;
  int16_t mouseRow = 0;
};

extern SetupState setupState;
