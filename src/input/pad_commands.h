// Gamepads as a source of command records: each player's pad, combined with whatever else drives them.
#pragma once

#include <cstdint>

#include "game/commands.h"

namespace input {

// One pad's controls as read for a tick.
struct PadState {
  std::int16_t stickX = 0;  // the left stick: -32768 full left to 32767 full right
  std::int16_t stickY = 0;  // -32768 full up to 32767 full down
  bool up = false;          // the d-pad
  bool down = false;
  bool left = false;
  bool right = false;
  bool a = false;
  bool rightShoulder = false;
  bool start = false;
};

// How far the stick must lean on an axis before it counts: a resting stick never reads exactly 0.
constexpr int kStickDeadZone = 8000;

// Stick or d-pad drive and turn; A or the right shoulder kicks.
PlayerCommands CommandsOfPad(const PadState& pad);

// The pads plugged into the machine, each driving one player.
class PadSource {
 public:
  virtual ~PadSource() = default;
  // Once a tick, before any Read: takes up pads plugged in since, lets go of pads pulled out.
  virtual void Poll() = 0;
  // The pad that drives this player (0 or 1); false when none does.
  virtual bool Read(int player, PadState& state) = 0;
};

class PadCommands {
 public:
  explicit PadCommands(PadSource* pads) : pads_(pads) {}

  // Adds each player's pad commands to those in the record, and a Pause press for a Start button
  // that has just gone down. Read after the keyboard: while the game's window takes no keys (another
  // window has the focus, a box of ours is open) Start presses nothing either.
  void Read(TickCommands& commands);

 private:
  PadSource* pads_;  // not owned
  bool startHeld_[2] = {false, false};
};

}  // namespace input
