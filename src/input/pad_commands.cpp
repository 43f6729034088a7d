// A pad's state into a player's commands, and Start into a Pause press.
#include "input/pad_commands.h"

namespace input {
// Merges each connected pad into the commands already in the record and turns a newly pressed
// Start into a Pause. The stick counts only beyond the dead zone: 8000 is still at rest, 8001
// drives. Read depends on keyboardFailed, so the keyboard must have filled the record first.
PlayerCommands CommandsOfPad(const PadState& pad) {
  return {pad.up || pad.stickY < -kStickDeadZone, pad.down || pad.stickY > kStickDeadZone,
          pad.left || pad.stickX < -kStickDeadZone, pad.right || pad.stickX > kStickDeadZone,
          pad.a || pad.rightShoulder};
}

void PadCommands::Read(TickCommands& commands) {
  if (pads_ == nullptr) return;
  pads_->Poll();
  for (int p = 0; p < 2; ++p) {
    PadState pad;
    if (!pads_->Read(p, pad)) {
      // Forgetting the button here means that a pad which returns with Start down counts as a new
      // press.
      startHeld_[p] = false;
      continue;
    }
    commands.players[p] = HeldByEither(commands.players[p], CommandsOfPad(pad));
    if (pad.start && !startHeld_[p] && !commands.keyboardFailed) commands.panel.Add(PanelAction::Pause);
    // Updated even when the press was suppressed, so a Start held while the keyboard fails does
    // not pause once it recovers.
    startHeld_[p] = pad.start;
  }
}

}  // namespace input
