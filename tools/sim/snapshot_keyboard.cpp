// The snapshot keyboard's two counted calls.
#include "snapshot_keyboard.h"

namespace sim {

bool SnapshotKeyboard::Acquire() {
  ++acquireCalls;
  return true;
}

bool SnapshotKeyboard::GetDeviceState(KeyState& out) {
  ++reads;
  if (failReads) return false;
  out = keys;
  return true;
}

}  // namespace sim
