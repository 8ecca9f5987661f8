#pragma once
// The game settings menu: who plays, which words, how strong the computer is.

void PlaySettingsMenu();
void ChoosePlayers();
void ChooseWordLevel();
void ChooseComputerIq();
void ShowPlaySettings();
