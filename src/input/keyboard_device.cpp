// A keyboard snapshot, and the keyboard started again when it has none to give.
#include "input/keyboard_device.h"

namespace input {

bool TakeSnapshot(KeyboardDevice* keyboard, KeyState& keys) {
  if (keyboard == nullptr) return false;
  if (keyboard->ReadHeldKeys(keys)) return true;
  keyboard->StartReading();
  return false;
}

}  // namespace input
