// What a viewport needs of the window that hosts it (the window layer implements it).
#pragma once

namespace gfx {

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

class NativeWindow {
 public:
  virtual ~NativeWindow() = default;
  // False once the window has been destroyed.
  virtual bool IsWindow() const = 0;
  // Outer rectangle, edge included, in screen (top-level client) pixels.
  virtual PixelRect GetWindowRect() const = 0;
  // The drawable area inside the edge, in the window's own pixels.
  virtual PixelRect GetClientRect() const = 0;
};

// A window handle as the viewports pass it around; null means no window.
using WindowHandle = NativeWindow*;

inline bool IsWindow(WindowHandle w) { return w != nullptr && w->IsWindow(); }

}  // namespace gfx
