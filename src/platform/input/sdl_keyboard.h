// The keyboard device over SDL2: the held keys by key place, read only while our window has focus.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <span>

#include "input/keyboard_device.h"

namespace platform {

// Our window's SDL window when it is one of the SDL-drawn windows (its renderer's window), else null.
SDL_Window* SdlWindowOfSurfaceWindow(gfx::WindowHandle window);
// SDL's key state by SDL_Scancode: 1 while held.
std::span<const std::uint8_t> SdlHeldKeys();
// SDL's key state by key place.
input::KeyState HeldKeysOf(std::span<const std::uint8_t> held);
// The place of the key SDL calls this; None for a key the standard keyboard lacks.
input::KeyPlace KeyPlaceOf(SDL_Scancode code);

// Where the keyboard looks. The defaults are SDL's own; tests put in their own focus and keys.
struct KeyboardSource {
  // Turns the window given to FollowWindow into its SDL window; the window layer passes its own
  // resolver when its top-level window is not an SdlSurfaceWindow.
  std::function<SDL_Window*(gfx::WindowHandle)> windowOf = SdlWindowOfSurfaceWindow;
  std::function<SDL_Window*()> focusedWindow = SDL_GetKeyboardFocus;
  std::function<std::span<const std::uint8_t>()> heldKeys = SdlHeldKeys;
};

// Reading fails, and stops, while our window lacks keyboard focus or one of our modal boxes is open;
// StartReading takes it up again once the focus has returned. SDL's state is only as fresh as the
// window layer's event pumping. No key sticks across a focus change: SDL clears its key state when our
// window loses the focus and, on X11, reads the keys really held when the focus returns.
class SdlKeyboard : public input::KeyboardDevice {
 public:
  explicit SdlKeyboard(KeyboardSource source);

  // A window that is gone, or one that windowOf cannot turn into an SDL window, is refused.
  bool FollowWindow(gfx::WindowHandle window) override;
  bool StartReading() override;
  void StopReading() override;
  bool ReadHeldKeys(input::KeyState& keys) override;

 private:
  bool OurWindowHasFocus() const;

  KeyboardSource source_;
  gfx::WindowHandle window_ = nullptr;
  bool reading_ = false;
};

}  // namespace platform
