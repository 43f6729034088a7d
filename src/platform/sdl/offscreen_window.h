// A view window with no display: SDL's software renderer over a surface, a 2-pixel edge around the frame.
#pragma once

#include <SDL.h>

#include "platform/sdl/sdl_surface_window.h"
#include "gfx/rgba_image.h"

namespace platform {

class OffscreenWindow : public SdlSurfaceWindow {
 public:
  static constexpr int kEdge = 2;

  // Outer size, edge included; the client area is 4 pixels smaller on each axis. Check IsWindow():
  // it is false when the surface or the renderer could not be made.
  OffscreenWindow(int outerWidth, int outerHeight);
  // Devices drawing for this window must be gone first: their frames belong to its renderer.
  ~OffscreenWindow() override;
  OffscreenWindow(const OffscreenWindow&) = delete;
  OffscreenWindow& operator=(const OffscreenWindow&) = delete;

  bool IsWindow() const override { return renderer_ != nullptr; }
  gfx::PixelRect GetWindowRect() const override;
  gfx::PixelRect GetClientRect() const override;
  SDL_Renderer* Renderer() const override { return renderer_; }
  SDL_Point FrameSize() const override;
  void ShowFrame(SDL_Texture* frame, const gfx::PixelRect&) override { frame_ = frame; }
  void ForgetFrame(SDL_Texture* frame) override;

  SDL_Texture* ShownFrame() const { return frame_; }
  // Frames are drawn at this size from the next one on, as for a window shown scaled; {0, 0} is the
  // client size again.
  void SetFrameSize(SDL_Point size) { frameSize_ = size; }
  // Draws the edge and the last frame onto the surface and reads the whole window back.
  bool Capture(RgbaImage& out);

 private:
  void DrawSunkenEdge();

  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  SDL_Point frameSize_{0, 0};
};

}  // namespace platform
