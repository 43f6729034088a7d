// A static text: left-aligned or centred, wrapped within its rectangle; the mouse passes through it.
#pragma once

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
};

}  // namespace ui
