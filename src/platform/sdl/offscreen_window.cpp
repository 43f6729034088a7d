// Offscreen window: the software renderer draws into a plain surface, so no display is needed.
#include "platform/sdl/offscreen_window.h"

#include "platform/sdl/sdl_target.h"

namespace platform {

// Too small a size, or a failed surface or renderer, ends construction early without an error;
// Capture then finds no renderer and returns false.
OffscreenWindow::OffscreenWindow(int outerWidth, int outerHeight) : width_(outerWidth), height_(outerHeight) {
  if (outerWidth <= 2 * kEdge || outerHeight <= 2 * kEdge) return;
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, outerWidth, outerHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_ == nullptr) return;
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

// The renderer draws into surface_, so it has to go before the surface is freed.
OffscreenWindow::~OffscreenWindow() {
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

gfx::PixelRect OffscreenWindow::GetWindowRect() const { return {0, 0, width_, height_}; }

// In client coordinates, so it starts at 0, 0 although Capture places it kEdge in: with an edge of
// 2, a 100 x 80 window would give 96 x 76.
gfx::PixelRect OffscreenWindow::GetClientRect() const { return {0, 0, width_ - 2 * kEdge, height_ - 2 * kEdge}; }

SDL_Point OffscreenWindow::FrameSize() const {
  if (frameSize_.x > 0 && frameSize_.y > 0) return frameSize_;
  return SdlSurfaceWindow::FrameSize();
}

void OffscreenWindow::ForgetFrame(SDL_Texture* frame) {
  // Capture copies from frame_, so a texture must be forgotten before it is destroyed; a different
  // one leaves the held frame alone.
  if (frame_ == frame) frame_ = nullptr;
}

// Dark on the top and left, light on the bottom and right, as a sunken control is drawn.
void OffscreenWindow::DrawSunkenEdge() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 240, 240, 240, SDL_ALPHA_OPAQUE);
  // Fills the whole window: what stays visible of it is the light right and bottom edge, and the
  // middle when there is no frame.
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawColor(renderer_, 160, 160, 160, SDL_ALPHA_OPAQUE);
  const SDL_Rect top{0, 0, width_, kEdge};
  const SDL_Rect left{0, 0, kEdge, height_};
  SDL_RenderFillRect(renderer_, &top);
  SDL_RenderFillRect(renderer_, &left);
}

bool OffscreenWindow::Capture(RgbaImage& out) {
  if (renderer_ == nullptr) return false;
  {
    const TargetScope scope(renderer_, nullptr);
    DrawSunkenEdge();
    if (frame_ != nullptr) {
      const SDL_Rect client{kEdge, kEdge, width_ - 2 * kEdge, height_ - 2 * kEdge};
      // Stretches the whole frame to the client area when their sizes differ.
      SDL_RenderCopy(renderer_, frame_, nullptr, &client);
    }
  }
  return ReadTargetPixels(renderer_, nullptr, width_, height_, out);
}

}  // namespace platform
