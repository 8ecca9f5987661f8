#pragma once
// The program's random numbers.
#include <array>
#include <cstdint>

void Randomize();              // seed from the clock
void RandSeed(uint64_t seed);  // fixed seed (tests)
int Random(int n);             // uniform 0 .. n-1; 0 when n <= 0

// The generator's whole state, so that a run can go on from where another was.
using RandomState = std::array<uint64_t, 4>;
RandomState SaveRandomState();
void RestoreRandomState(const RandomState& saved);
