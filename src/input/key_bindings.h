// Which keys give each player's five commands, and the commands a keyboard snapshot holds.
#pragma once

#include <array>
#include <string>

#include "game/commands.h"
#include "input/key_state.h"

namespace input {

// The five commands, in the order PlayerKeys holds their keys.
enum class Command { Forward, Backward, Left, Right, Kick };
constexpr int kCommandCount = 5;

// Keys the windows keep for themselves (Esc closes, Enter presses the default button, Tab moves the
// focus and fast-forwards a replay, F1 opens the About box, F11 goes full screen, P pauses): no command
// can have one.
bool IsReservedKey(KeyPlace key);

// Key places, in command order: forward, backward, left, right, kick.
struct PlayerKeys {
  std::array<KeyPlace, kCommandCount> keys{};

  friend bool operator==(const PlayerKeys&, const PlayerKeys&) = default;
};

// Where a key is bound: which player's which command.
struct KeyUse {
  int player = -1;  // -1: the key is bound to nothing
  Command command = Command::Forward;

  bool Bound() const { return player >= 0; }
};

// "player 2's kick"; empty for a key bound to nothing.
std::string DescribeUse(const KeyUse& use);

struct KeyBindings {
  PlayerKeys players[2];

  // W, S, A, D and left Ctrl for player 1; the arrows and right Ctrl for player 2.
  static KeyBindings Defaults();
  // The held keys as the two players' commands.
  void Read(const KeyState& keys, PlayerCommands (&out)[2]) const;
  KeyPlace KeyOf(int player, Command command) const { return players[player].keys[static_cast<int>(command)]; }
  void SetKey(int player, Command command, KeyPlace key) { players[player].keys[static_cast<int>(command)] = key; }
  // The first command, player 1's first, that has this key.
  KeyUse Find(KeyPlace key) const;
  // True when every command has a key of its own that no window keeps; otherwise problem says what is wrong.
  bool Check(std::string& problem) const;

  friend bool operator==(const KeyBindings&, const KeyBindings&) = default;
};

}  // namespace input
