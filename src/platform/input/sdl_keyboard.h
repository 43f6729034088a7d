// The keyboard device over SDL2: a 256-byte snapshot by standard scan code, read only while our window has focus.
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
// SDL's key state as a snapshot by standard scan code.
KeyState StandardKeysOf(std::span<const std::uint8_t> held);
// The standard scan code of the key SDL calls this; 0 for a key the standard keyboard lacks.
int StandardScanCode(SDL_Scancode code);

// Where the keyboard looks. The defaults are SDL's own; tests put in their own focus and keys.
struct KeyboardSource {
  // Turns the window given to SetCooperativeLevel into its SDL window; the window layer passes its
  // own resolver when its top-level window is not an SdlSurfaceWindow.
  std::function<SDL_Window*(gfx::WindowHandle)> windowOf = SdlWindowOfSurfaceWindow;
  std::function<SDL_Window*()> focusedWindow = SDL_GetKeyboardFocus;
  std::function<std::span<const std::uint8_t>()> heldKeys = SdlHeldKeys;
};

// Behaves like an exclusive foreground keyboard: reading fails, and the device counts as lost,
// while our window lacks keyboard focus or one of our modal boxes is open; Acquire takes it back
// once the focus has returned. SDL's state is only as fresh as the window layer's event pumping.
// No key sticks across a focus change: SDL clears its key state when our window loses the focus
// and, on X11, reads the keys really held when the focus returns.
class SdlKeyboard : public input::KeyboardDevice {
 public:
  explicit SdlKeyboard(KeyboardSource source);

  bool SetDataFormat() override;
  // Only the exclusive foreground level exists; any other flags fail, as does a window that is gone
  // or one that windowOf cannot turn into an SDL window.
  bool SetCooperativeLevel(gfx::WindowHandle window, unsigned flags) override;
  bool Acquire() override;
  bool Unacquire() override;
  bool GetDeviceState(KeyState& keys) override;

 private:
  bool OurWindowHasFocus() const;
  KeyState ReadHeldKeys() const;

  KeyboardSource source_;
  bool formatSet_ = false;
  gfx::WindowHandle window_ = nullptr;
  bool acquired_ = false;
};

}  // namespace platform
