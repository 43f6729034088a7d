// The keyboard as the tick reads it: the held keys, read only while the game's window has the focus.
#pragma once

#include <memory>

#include "base/native_window.h"
#include "input/key_state.h"

namespace input {

class KeyboardDevice {
 public:
  virtual ~KeyboardDevice() = default;
  // The window whose focus the keyboard follows: keys are read only while it has the keyboard focus.
  // False for a window that is gone or whose focus cannot be told.
  virtual bool FollowWindow(gfx::WindowHandle window) = 0;
  // Starts reading, or starts again after the focus was lost: false while the window lacks the focus.
  virtual bool StartReading() = 0;
  // Reads nothing until StartReading.
  virtual void StopReading() = 0;
  // False when no keys can be read (not reading, the window lacks the focus); reading then stops until
  // StartReading.
  virtual bool ReadHeldKeys(KeyState& keys) = 0;
};

// The held keys now, into keys. False when none can be read (no keyboard, or the read fails); a
// keyboard that failed then starts reading again for the next read.
bool TakeSnapshot(KeyboardDevice* keyboard, KeyState& keys);

// The input system that hands out the keyboard; null when there is no keyboard source.
class InputSystem {
 public:
  virtual ~InputSystem() = default;
  virtual std::unique_ptr<KeyboardDevice> CreateKeyboard() = 0;
};

}  // namespace input
