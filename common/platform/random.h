#pragma once
// The program's random numbers.
#include <cstdint>

void Randomize();              // seed from the clock
void RandSeed(uint64_t seed);  // fixed seed (tests)
int Random(int n);             // uniform 0 .. n-1; 0 when n <= 0
