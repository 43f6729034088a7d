// Picture controls.
#include "platform/ui/picture.h"

#include "platform/ui/image_file.h"
#include "platform/ui/painter.h"

namespace ui {

Picture::~Picture() { FreeTexture(); }

void Picture::FreeTexture() {
  // A texture dies with its renderer; once the host is gone there is nothing left to free.
  if (texture_ != nullptr && Renderer() != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

void Picture::LoadAndFit() {
  FreeTexture();
  const SurfacePtr surface = LoadImageResource(imageId_);
  if (!surface || Renderer() == nullptr) return;
  texture_ = SDL_CreateTextureFromSurface(Renderer(), surface.get());
  if (texture_ == nullptr) return;
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  width_ = surface->w;
  height_ = surface->h;
  const gfx::PixelRect outer = OuterRect();
  const int edge = EdgeWidth();
  MoveWindow(outer.left, outer.top, width_ + 2 * edge, height_ + 2 * edge);
}

void Picture::OnPaint(Painter& painter) { painter.DrawTexture(texture_, {0, 0, width_, height_}); }

void Picture::OnDestroy() { FreeTexture(); }

}  // namespace ui
