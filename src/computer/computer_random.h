// The computer player's own random numbers, seeded by its owner: it never draws from the match's.
#pragma once

#include <cstdint>

namespace computer {

// A seed of the computer's own for one player, from the match's seed: each player gets its own
// numbers, and a seeded match gets the same computer every time.
std::uint64_t ComputerSeed(std::uint64_t matchSeed, int player);

class ComputerRandom {
 public:
  explicit ComputerRandom(std::uint64_t seed) : state_(seed) {}
  // Uniform over [lo, hi].
  float Range(float lo, float hi);
  std::uint64_t Next();

 private:
  std::uint64_t state_;
};

}  // namespace computer
