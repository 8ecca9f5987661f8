#pragma once
// The game shell: start-up, main menu, tournament, settings menu, score list, title.

void VyxMain();  // the program entry: start-up, title, main menu; ends in LeaveGame
void ShowMainMenu();
void RunMainMenu();
[[noreturn]] void LeaveGame();  // saves as KeepSettings does, then ends
void KeepSettings();            // the options and the score list into SETUP.GRA

void PlayTournament();
// The tournament from its names on, as PlayTournament starts it or a resume goes on with it.
void ContinueTournament();
void ShowWordBanner();
// The game screen of a word with both names and the word number, as each word starts.
void DrawWordScreen();
bool ConfirmQuit();  // true: end the game (back to the main menu); false: next word

void SettingsMenu();
void ShowScoreList();
void ShowIntro();
