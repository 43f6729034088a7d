// SDL input events as the window layer receives them, made up by tests; window id 0 means none.
#pragma once

#include <SDL.h>

namespace ui_test {

inline SDL_Event MouseButton(Uint32 windowId, bool down, Uint8 button, int x, int y) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.windowID = windowId;
  event.button.button = button;
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = x;
  event.button.y = y;
  return event;
}

inline SDL_Event MouseMove(Uint32 windowId, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.windowID = windowId;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

inline SDL_Event Key(Uint32 windowId, SDL_Keycode key, bool down = true) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = windowId;
  event.key.keysym.sym = key;
  return event;
}

inline void Post(SDL_Event event) { SDL_PushEvent(&event); }

}  // namespace ui_test
