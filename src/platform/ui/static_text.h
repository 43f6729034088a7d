// A static text: left-aligned or centred, wrapped within its rectangle; the mouse passes through it.
#pragma once

#include "platform/ui/theme.h"
#include "platform/ui/window.h"

namespace ui {

class StaticText : public Window {
 public:
  void OnPaint(Painter& painter) override;
  bool IsTransparentToMouse() const override { return true; }
  // The dialog font is wider than the one the templates were laid out for: a label that would lose
  // its last word to a line it has no room for is drawn on one line, past its right edge.
  bool PaintsBeyondItself() const override;
  bool OnEraseBkgnd(Painter& painter) override;
  // A label in colours of its own (a player's), instead of the dialog's text on its face.
  void SetColours(SDL_Color text, SDL_Color face);
  SDL_Color Face() const { return face_; }

 private:
  SDL_Color text_ = theme::kText;
  SDL_Color face_ = theme::kFace;
};

}  // namespace ui
