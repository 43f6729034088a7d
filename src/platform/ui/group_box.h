// A group box: an etched frame with its title set into the top edge.
#pragma once

#include "platform/ui/window.h"

namespace ui {

class GroupBox : public Window {
 public:
  // The frame is drawn over whatever lies inside; only the title gets the face colour behind it.
  bool OnEraseBkgnd(Painter& painter) override;
  void OnPaint(Painter& painter) override;
  bool IsTransparentToMouse() const override { return true; }
};

}  // namespace ui
