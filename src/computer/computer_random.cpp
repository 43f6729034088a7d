// SplitMix64: small, fast, and good enough for where to aim.
#include "computer/computer_random.h"

namespace computer {

std::uint64_t ComputerSeed(std::uint64_t matchSeed, int player) {
  ComputerRandom mixer(matchSeed ^ (0x5bd1e995ULL * static_cast<std::uint64_t>(player + 1)));
  return mixer.Next();
}

std::uint64_t ComputerRandom::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

float ComputerRandom::Range(float lo, float hi) {
  // The top 24 bits: every value a float holds exactly.
  const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * unit;
}

}  // namespace computer
