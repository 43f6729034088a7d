// Hands out the SDL keyboard device, or nothing when SDL has no keyboard to offer.
#include "platform/input/sdl_input_system.h"

#include <SDL.h>

#include <utility>

namespace platform {

SdlInputSystem::SdlInputSystem(KeyboardSource source) : source_(std::move(source)) {}

std::unique_ptr<input::KeyboardDevice> SdlInputSystem::CreateKeyboard() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  return std::make_unique<SdlKeyboard>(source_);
}

}  // namespace platform
