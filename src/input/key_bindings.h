// Which keys give each player's five commands, and the commands a keyboard snapshot holds.
#pragma once

#include <array>

#include "game/commands.h"
#include "input/key_state.h"

namespace input {

// Scan codes, in command order: forward, backward, left, right, kick.
struct PlayerKeys {
  std::array<int, 5> codes{};

  friend bool operator==(const PlayerKeys&, const PlayerKeys&) = default;
};

struct KeyBindings {
  PlayerKeys players[2];

  // W, S, A, D and left Ctrl for player 1; the arrows and right Ctrl for player 2.
  static KeyBindings Defaults();
  // The held keys as the two players' commands.
  void Read(const KeyState& keys, PlayerCommands (&out)[2]) const;

  friend bool operator==(const KeyBindings&, const KeyBindings&) = default;
};

}  // namespace input
