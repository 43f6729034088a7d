// A keyboard snapshot, and the keyboard taken back when it has none to give.
#include "input/keyboard_device.h"

namespace input {

bool TakeSnapshot(KeyboardDevice* keyboard, KeyState& keys) {
  if (keyboard == nullptr) return false;
  if (keyboard->GetDeviceState(keys)) return true;
  keyboard->Acquire();
  return false;
}

}  // namespace input
