// Test helper: a window with nothing but a size and a live flag, for attaching viewports.
#pragma once

#include "base/native_window.h"

class StandInWindow : public gfx::NativeWindow {
 public:
  StandInWindow(int width, int height) : width_(width), height_(height) {}
  bool IsWindow() const override { return alive; }
  // Placed away from the origin, so a size taken as right or bottom alone would show.
  gfx::PixelRect GetWindowRect() const override { return {30, 40, 30 + width_, 40 + height_}; }
  gfx::PixelRect GetClientRect() const override { return {0, 0, width_ - 4, height_ - 4}; }

  bool alive = true;

 private:
  int width_;
  int height_;
};
