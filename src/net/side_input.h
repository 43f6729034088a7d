// What one machine adds to a tick of an online match: its player's keys and the panel presses the match
// shares (Pause, Restart). The two sides' inputs make the tick's record.
#pragma once

#include "game/commands.h"

namespace net {

enum class Side : int { Host = 0, Joiner = 1 };

constexpr int SideIndex(Side side) { return static_cast<int>(side); }
constexpr Side OtherSide(Side side) { return side == Side::Host ? Side::Joiner : Side::Host; }

struct SideInput {
  // More shared presses than this in one tick from one side are dropped: two sides' fit one record.
  static constexpr int kMaxActions = PanelActions::kMax / 2;

  PlayerCommands keys;
  PanelActions panel;  // Pause and Restart only; at most kMaxActions

  // Keeps Pause and Restart, up to kMaxActions; Sound is each machine's own.
  void AddShared(PanelAction action);

  friend bool operator==(const SideInput& a, const SideInput& b) { return a.keys == b.keys && a.panel == b.panel; }
};

// The tick's record: the host drives player 1, the joiner player 2; the host's presses go first.
TickCommands CombineInputs(const SideInput& host, const SideInput& joiner);

// One keyboard record as one player's keys: either key set drives the machine's own robot.
PlayerCommands EitherKeySet(const TickCommands& keyboard);

}  // namespace net
