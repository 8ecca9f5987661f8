#pragma once
// Which of Vyx's screens is up, told from a few pixels as a player would see it.
// `PixelSource` gives the palette index at (x, y): the framebuffer of a headless run
// by default, or a screenshot of the real window.
#include <cstdint>
#include <functional>

using PixelSource = std::function<uint8_t(int x, int y)>;

uint8_t FramePixel(int x, int y);

// The magenta band left of the word board.
bool GameScreenShown(const PixelSource& pixel = FramePixel);
// The yellow "V y x" at the top: only the main menu draws it.
bool MainMenuShown(const PixelSource& pixel = FramePixel);
// Red text on the game screen's message bar, as "Losuj liczbe nr. ..." waiting for its space.
bool DrawAsked(const PixelSource& pixel = FramePixel);
