// What the X server itself says about a key, where SDL's own key state can be wrong.
#pragma once

#include <SDL.h>

#include <optional>

namespace ui {

// Whether Escape is held down now on the X server showing window; empty where that is no X server.
// SDL lets go of every key when its window loses the focus, though the key is still held.
std::optional<bool> EscapeHeldOnServer(SDL_Window* window);

}  // namespace ui
