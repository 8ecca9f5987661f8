#pragma once
// What the window probe shows, drawn the same way in the real window and headless.

// Starts graphics and draws the game screen.
void DrawDemoGraphics();
// Back to text mode and a few lines in colours, with code page 437 characters.
void DrawDemoText();
// A few more characters in the middle of that text screen (the window then shows
// only what changed).
void ChangeDemoText();
