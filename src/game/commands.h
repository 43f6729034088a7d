// What a tick consumes: one record of what the players did, from whatever produced it.
#pragma once

#include <array>
#include <cstdint>

// One player's five commands for a tick, as held during it.
struct PlayerCommands {
  bool forward = false;
  bool backward = false;
  bool left = false;
  bool right = false;
  bool kick = false;

  friend bool operator==(const PlayerCommands&, const PlayerCommands&) = default;
};

// What either of two sets of commands holds: two devices driving one player.
PlayerCommands HeldByEither(const PlayerCommands& a, const PlayerCommands& b);

// A player's commands as five bits, forward lowest, then backward, left, right and kick, as replays
// and packets carry them; bits above the five are ignored.
constexpr int kCommandBits = 5;
unsigned CommandBits(const PlayerCommands& p);
PlayerCommands CommandsFromBits(unsigned bits);

// The control panel's buttons, as pressed since the last tick.
enum class PanelAction : std::uint8_t { Pause, Restart, Sound };

// The panel actions of one tick, in the order they were pressed.
struct PanelActions {
  static constexpr int kMax = 8;  // more presses than this in one tick are dropped

  bool Add(PanelAction action);
  const PanelAction* begin() const { return list.data(); }
  const PanelAction* end() const { return list.data() + count; }
  bool Empty() const { return count == 0; }

  std::array<PanelAction, kMax> list{};
  std::uint8_t count = 0;

  friend bool operator==(const PanelActions& a, const PanelActions& b);
};

// Everything one tick is driven by: the keyboard, a script, a replay or a network peer each make these.
struct TickCommands {
  PlayerCommands players[2];
  PanelActions panel;
  bool keyboardFailed = false;  // no snapshot could be read: the tick stops after the pause step

  friend bool operator==(const TickCommands&, const TickCommands&) = default;
};
