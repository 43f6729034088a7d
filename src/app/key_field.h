// A key's field in the Controls dialog: shows the key, takes the next key pressed once clicked, and
// lights up while the keyboard reports its key held.
#pragma once

#include <SDL.h>

#include <functional>

#include "platform/ui/window.h"

// Not a push button: Enter on a focused field presses the dialog's default button.
class KeyField : public ui::Window {
 public:
  // While listening every key pressed goes to onKey and no further (Esc and Enter do not close the
  // dialog then); otherwise keys pass on to the dialog.
  void SetListening(bool listening);
  bool Listening() const { return listening_; }
  void SetHeld(bool held);
  bool Held() const { return held_; }
  std::function<void(SDL_Keycode)> onKey;

  // A press of the left button tells the dialog, as a button's click does.
  void OnMouseDown(ui::MouseButton button, unsigned flags, int x, int y) override;
  bool OnKeyDown(SDL_Keycode key) override;
  bool OnKeyUp(SDL_Keycode key) override;
  bool OnEraseBkgnd(ui::Painter& painter) override;
  void OnPaint(ui::Painter& painter) override;
  bool WantsFocus() const override { return true; }

 private:
  bool listening_ = false;
  bool held_ = false;
};
