/*
 * Keeps one global generator: SplitMix spreads a seed over the state words, NextRandom steps them,
 * and Random scales a step to a range. Restoring a saved state repeats the draws that followed it.
 */
#include "platform/random.h"

#include "platform/device.h"

namespace {

// xoshiro256**
RandomState state;

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Seeded as by RandSeed(1) before any program run seeds it: an all-zero state would
// only ever give 0.
struct InitialSeed {
  InitialSeed() { RandSeed(1); }
} initialSeed;

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t NextRandom() {
  const uint64_t result = Rotl(state[1] * 5, 7) * 9;
  const uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 45);
  return result;
}

}  // namespace

void RandSeed(uint64_t seed) {
  // SplitMix advances `seed` through its reference, so each word gets a different value.
  for (auto& word : state) word = SplitMix(seed);
}

RandomState SaveRandomState() { return state; }
void RestoreRandomState(const RandomState& saved) { state = saved; }

void Randomize() { RandSeed(platform::CurrentDevice().ClockSeed()); }

int Random(int n) {
  // Returns without a draw, so the sequence does not move.
  if (n <= 0) return 0;
  // Lemire's unbiased bounded draw.
  const uint64_t range = static_cast<uint64_t>(n);
  uint64_t x = NextRandom() >> 32;
  uint64_t m = x * range;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < range) {
    // 2^32 mod range: for n = 10 it is 6, so a low half of 0 to 5 is drawn again, leaving each
    // result equally many values.
    const uint32_t threshold = static_cast<uint32_t>(-static_cast<uint32_t>(range)) % range;
    while (low < threshold) {
      x = NextRandom() >> 32;
      m = x * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(m >> 32);
}
