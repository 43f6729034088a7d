// One keyboard snapshot into a command record.
#include "input/keyboard_commands.h"

namespace input {

void KeyboardCommands::Read(TickCommands& out) {
  KeyState keys{};
  if (!TakeSnapshot(keyboard_, keys)) {
    out.keyboardFailed = true;
    return;
  }
  out.keyboardFailed = false;
  bindings_.Read(keys, out.players);
}

}  // namespace input
