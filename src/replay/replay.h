// A replay: what a match needs to be run again exactly, and the hashes that prove it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/commands.h"

namespace replay {

// The state hash is kept after every this many ticks.
constexpr int kHashInterval = 40;

struct Replay {
  std::string gameVersion;            // the game that recorded it
  std::uint64_t seed = 0;             // the random numbers' seed
  std::vector<std::string> settings;  // NAME=VALUE overrides applied before the first tick, in order
  std::vector<TickCommands> ticks;    // one record a tick, from tick 0
  std::vector<std::uint64_t> hashes;  // after ticks 39, 79, 119, ...
  // Read from a recording that was never finished (its game was killed or crashed): ticks then hold
  // its complete blocks of 40, up to where it was cut.
  bool cut = false;
};

// The tick after which hashes[i] was taken.
constexpr int HashedTick(std::size_t i) { return static_cast<int>(i + 1) * kHashInterval - 1; }

}  // namespace replay
