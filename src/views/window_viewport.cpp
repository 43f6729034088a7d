// Attaching a viewport to its window.
#include "views/window_viewport.h"

// Stores a window with its outer size and flips y against that height; a handle refused by
// Initialize leaves the earlier attachment as it was.
bool WindowViewport::Initialize(gfx::WindowHandle w) {
  if (!gfx::IsWindow(w)) return false;
  const gfx::PixelRect rect = w->GetWindowRect();
  window = w;
  width = rect.right - rect.left;
  height = rect.bottom - rect.top;
  return true;
}

void WindowViewport::SetSize(int w, int h) {
  width = w;
  height = h;
}

void WindowViewport::OnMouseButton(bool, unsigned, int, int) {}

void WindowViewport::OnMouseMove(unsigned, int, int) {}

bool WindowViewport::WindowToViewport(int x, int y, int& vx, int& vy) const {
  if (width < 0 || height < 0) return false;
  vx = x;
  // With height 163, y 0 becomes 163 and y 163 becomes 0.
  vy = height - y;
  return true;
}
