// The interface every viewport offers the window that hosts it, in its fixed operation order.
#pragma once

#include "base/native_window.h"

class RenderViewport {
 public:
  virtual ~RenderViewport() = default;
  virtual bool IsInitialized() = 0;
  virtual bool Initialize(gfx::WindowHandle window) = 0;
  // The window's pixel size changed (our windows keep their size, so nothing calls it today).
  virtual void SetSize(int width, int height) = 0;
  // Set the view transform.
  virtual void BeginFrame() = 0;
  // Draw and present one frame.
  virtual void DrawScene() = 0;
  virtual void EndFrame() = 0;
  // flags are the MK_* key-state bits; x and y are window pixels, y downwards.
  virtual void OnMouseButton(bool down, unsigned flags, int x, int y) = 0;
  virtual void OnMouseMove(unsigned flags, int x, int y) = 0;
};
