/*
 * Tells screens apart by palette index: one fixed pixel for the game screen, a scan up to the
 * first matching pixel for the menu title and the message bar.
 */
#include "screen_probes.h"

#include "platform/raster.h"

uint8_t FramePixel(int x, int y) { return platform::GetPixel(x, y); }

bool GameScreenShown(const PixelSource& pixel) { return pixel(17, 100) == 5; }

bool MainMenuShown(const PixelSource& pixel) {
  for (int x = 200; x < 440; ++x)
    if (pixel(x, 40) == 14) return true;
  return false;
}

bool DrawAsked(const PixelSource& pixel) {
  for (int y = 266; y < 276; ++y)
    for (int x = 20; x < 420; ++x)
      if (pixel(x, y) == 4) return true;
  return false;
}
