// A static text: left-aligned or centred, wrapped within its rectangle; the mouse passes through it.
#pragma once

#include "platform/ui/window.h"

namespace ui {

class StaticText : public Window {
 public:
  void OnPaint(Painter& painter) override;
  bool IsTransparentToMouse() const override { return true; }
};

}  // namespace ui
