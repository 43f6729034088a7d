// Keys as a player's fingers move them: a key pressed stays down, and one let go stays up, for at
// least a few ticks.
#pragma once

#include <array>

#include "game/commands.h"

namespace computer {

// The shortest press or release, in ticks (75 ms).
constexpr int kShortestKeyTicks = 3;

class KeyHold {
 public:
  // The keys to hold this tick: each as wanted, unless it changed less than the shortest time ago.
  PlayerCommands Press(const PlayerCommands& wanted);

 private:
  static constexpr int kKeys = 5;
  std::array<bool, kKeys> down_{};
  // Ticks since each key last changed; a fresh hand may change any key at once.
  std::array<int, kKeys> held_{kShortestKeyTicks, kShortestKeyTicks, kShortestKeyTicks, kShortestKeyTicks,
                               kShortestKeyTicks};
};

}  // namespace computer
