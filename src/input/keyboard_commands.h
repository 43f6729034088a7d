// The keyboard as a source of command records: one snapshot a tick through the player key bindings.
#pragma once

#include "game/commands.h"
#include "input/key_bindings.h"
#include "input/keyboard_device.h"

namespace input {

class KeyboardCommands {
 public:
  KeyboardCommands(KeyboardDevice* keyboard, const KeyBindings& bindings) : keyboard_(keyboard), bindings_(bindings) {}

  // Fills both players' commands from a fresh snapshot. When none can be had (no keyboard, no focus) the
  // record says so, and the keyboard starts reading again for the next tick.
  void Read(TickCommands& out);
  void SetBindings(const KeyBindings& bindings) { bindings_ = bindings; }
  const KeyBindings& Bindings() const { return bindings_; }

 private:
  KeyboardDevice* keyboard_;  // not owned; may be null
  KeyBindings bindings_;
};

}  // namespace input
