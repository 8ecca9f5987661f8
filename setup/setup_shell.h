#pragma once
// SETUP's entry and top-level loop: the menu bar opens the menus.

// Program entry: runs the menus, leaves the closing hint and ends with exit code 0.
void RunSetup();
// Loads SETUP.GRA, draws the screen and polls keyboard and mouse until leaving was confirmed.
void SetupMainLoop();
void LoadSetupSettings();
// "Czy napewno chcesz wyjsc ?": sets exitRequested on "Tak".
void ConfirmExit();
