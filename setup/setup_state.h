#pragma once
// SETUP's one global state record, alive for the whole run.
#include <cstdint>

#include "platform/len_string.h"

struct SetupState {
  // Options, score list and note as loaded from SETUP.GRA or changed in the menus.
  int16_t controlMode = 0;
  int16_t playersMode = 0;
  int16_t wordLevel = 0;
  int16_t computerIq = 0;
  String255 scoreNames[5];  // [0] is place 1, the best
  int16_t scoreValues[5] = {};
  String255 noteText;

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
