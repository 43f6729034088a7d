// The pad's buttons the game plays with: SDL's name for each and its place in a pad's state.
#pragma once

#include <SDL.h>

#include "input/pad_commands.h"

namespace platform {

struct PadButton {
  SDL_GameControllerButton sdl;
  bool input::PadState::*held;
};

inline constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, &input::PadState::up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, &input::PadState::down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, &input::PadState::left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, &input::PadState::right},
    {SDL_CONTROLLER_BUTTON_A, &input::PadState::a},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, &input::PadState::rightShoulder},
    {SDL_CONTROLLER_BUTTON_START, &input::PadState::start},
};

}  // namespace platform
