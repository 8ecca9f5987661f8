#pragma once
// The game's one global state record; every procedure of Vyx works on it directly.
#include <cstdint>

#include "platform/len_string.h"
#include "saved_state.h"

enum PlayersMode : int16_t { PlayerVsPlayer = 0, PlayerVsComputer = 1 };
enum WordLevel : int16_t { Easy = 0, Hard = 1, EasyAndHard = 2, RandomLetters = 3 };
enum LetterMark : int16_t { Absent = 0, Exact = 1, Misplaced = 2 };

// The options and the score list (SavedState) are loaded from SETUP.GRA at start
// and written back at exit.
struct GameState : SavedState {
  int16_t graphDriver = 0;  // 0: detect at the first InitGraph
  int16_t graphMode = 0;

  // Input.
  unsigned char lastKey = 0;
  int16_t mouseX = 0;
  int16_t mouseY = 0;

  // Tournament.
  String255 playerName1;
  String255 playerName2;
  int16_t currentPlayer = 1;
  String255 currentName;
  int16_t wordNumber = 0;
  int16_t money1 = 0, money2 = 0;
  int16_t bonus1 = 0, bonus2 = 0;
  int16_t redBalls1 = 0, redBalls2 = 0;
  int32_t finalScore = 0;

  // Word play. Letter positions 1 to 5 are indices 0 to 4.
  char secretWord[5] = {};
  char guess[5] = {};
  int16_t marks[4] = {};  // LetterMark of guess positions 2 to 5
  int16_t rowY = 28;
  int16_t lastChance = 0;
  int16_t computerSolves = 0;

  // Number boards: cells 1 to 25 row by row are indices 0 to 24.
  int16_t boardNumbers1[25] = {};
  int16_t boardNumbers2[25] = {};
  int16_t boardMarks1[25] = {};
  int16_t boardMarks2[25] = {};
  int16_t drawnNumber = 0;
  int16_t drawCounter = 0;
};

extern GameState game;
