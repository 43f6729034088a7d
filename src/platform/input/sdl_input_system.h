// Hands out the SDL keyboard device, or nothing when SDL has no keyboard to offer.
#pragma once

#include <memory>

#include "input/keyboard_device.h"
#include "platform/input/sdl_keyboard.h"

namespace platform {

class SdlInputSystem : public input::InputSystem {
 public:
  explicit SdlInputSystem(KeyboardSource source = {});
  // Null until SDL's video subsystem runs: without it SDL sees no keyboard.
  std::unique_ptr<input::KeyboardDevice> CreateKeyboard() override;

 private:
  KeyboardSource source_;
};

}  // namespace platform
