#pragma once
// The options menu: control device, score-list reset, the note, saving SETUP.GRA
// and the option summary.

void OptionsMenu();
void ChooseControlDevice();
void ConfirmScoreReset();
void ShowNote();
void EditNote();
// The only place SETUP writes SETUP.GRA.
void SaveSetupSettings();
void ShowOptions();
