// A one-line field the player types into: the lobby's address, a room's code. Printable keys add to
// it, Backspace takes the last character away, Ctrl+V pastes; Enter, Esc and Tab go on to the dialog.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

#include "platform/ui/window.h"

class TextField : public ui::Window {
 public:
  // What one key does to the text; false: the key is not the field's.
  static bool Edit(std::string& text, SDL_Keycode key, SDL_Keymod mods, std::size_t maxLength);

  void OnMouseDown(ui::MouseButton button, unsigned flags, int x, int y) override;
  bool OnKeyDown(SDL_Keycode key) override;
  bool OnKeyUp(SDL_Keycode key) override;
  bool OnEraseBkgnd(ui::Painter& painter) override;
  void OnPaint(ui::Painter& painter) override;
  bool WantsFocus() const override { return true; }

 private:
  static constexpr std::size_t kMaxLength = 100;
  bool ownKeyDown_ = false;  // the key went down here: its release is ours too
};
