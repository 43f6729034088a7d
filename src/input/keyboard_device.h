// The keyboard as the tick reads it: a snapshot per tick that fails while the game lacks focus.
#pragma once

#include <memory>

#include "input/key_state.h"
#include "base/native_window.h"

namespace input {

// Only our own window's keys, and only while it is the active window.
constexpr unsigned kCooperativeExclusiveForeground = 5;

class KeyboardDevice {
 public:
  virtual ~KeyboardDevice() = default;
  // Selects the standard 256-byte keyboard format.
  virtual bool SetDataFormat() = 0;
  virtual bool SetCooperativeLevel(gfx::WindowHandle window, unsigned flags) = 0;
  virtual bool Acquire() = 0;
  virtual bool Unacquire() = 0;
  // False when no snapshot can be had (the window lacks focus, the device is lost).
  virtual bool GetDeviceState(KeyState& keys) = 0;
};

// The held keys now, into keys. False when no snapshot can be had (no keyboard, or the read fails);
// a keyboard that failed is then acquired again for the next read.
bool TakeSnapshot(KeyboardDevice* keyboard, KeyState& keys);

// The input system that hands out the keyboard; null when there is no keyboard source.
class InputSystem {
 public:
  virtual ~InputSystem() = default;
  virtual std::unique_ptr<KeyboardDevice> CreateKeyboard() = 0;
};

}  // namespace input
