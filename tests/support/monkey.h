#pragma once
// Random input that still makes progress: mostly what a player would press or
// click at that point of the game, with noise in between.
#include <cstdint>
#include <random>

#include "platform/headless/headless_device.h"

struct MonkeyInput {
  platform::Script script;
  long inputs = 0;
};

// About `minutes` of virtual play for Vyx, ending with the window's close button.
MonkeyInput VyxMonkey(std::mt19937& random, int minutes);
// A key stream for SETUP, ending with keys that leave it from wherever it is.
MonkeyInput SetupMonkey(std::mt19937& random, int keys);
