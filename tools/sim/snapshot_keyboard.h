// A keyboard that hands the tick whatever snapshot it was last given, or fails when told to.
#pragma once

#include "game/keyboard_device.h"

namespace sim {

class SnapshotKeyboard : public input::KeyboardDevice {
 public:
  bool SetDataFormat() override { return true; }
  bool SetCooperativeLevel(gfx::WindowHandle, unsigned) override { return true; }
  bool Acquire() override;
  bool Unacquire() override { return true; }
  bool GetDeviceState(KeyState& out) override;

  // The held keys of the next reads.
  void Hold(const KeyState& held) { keys = held; }
  void Release() { keys = KeyState{}; }

  KeyState keys{};
  bool failReads = false;
  int acquireCalls = 0;
  int reads = 0;
};

}  // namespace sim
