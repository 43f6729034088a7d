// The X server's keymap, asked directly.
#include "platform/ui/x11_keys.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace ui {

// Looks up Escape's keycode in the display's mapping and tests it in a key map just fetched from
// the server, so SDL's own key state plays no part in the answer.
std::optional<bool> EscapeHeldOnServer(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return std::nullopt;
  }
  Display* display = info.info.x11.display;
  const KeyCode code = XKeysymToKeycode(display, XK_Escape);
  if (code == 0) return std::nullopt;
  char keys[32] = {};
  XQueryKeymap(display, keys);
  // The map holds one bit per keycode, eight to a byte: keycode 9 is bit 1 of keys[1].
  return (keys[code / 8] & (1 << (code % 8))) != 0;
}

}  // namespace ui
