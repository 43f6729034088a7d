// A viewport bound to a window and its outer pixel size.
#pragma once

#include "views/render_viewport.h"

class WindowViewport : public RenderViewport {
 public:
  // Attaches to w and takes its outer size; false if w is not a live window.
  bool Initialize(gfx::WindowHandle w) override;
  void SetSize(int w, int h) override;
  void OnMouseButton(bool down, unsigned flags, int x, int y) override;
  void OnMouseMove(unsigned flags, int x, int y) override;

  // Window pixels (y down) to viewport pixels (y up); false, writing nothing, while detached.
  bool WindowToViewport(int x, int y, int& vx, int& vy) const;

  gfx::WindowHandle window = nullptr;
  int width = -1;  // -1: no window attached
  int height = -1;
};
