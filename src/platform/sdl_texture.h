// A device texture held as an SDL texture of the renderer that composes the device's window.
#pragma once

#include <SDL.h>

#include "render/device.h"
#include "render/rgba_image.h"

namespace platform {

class SdlTexture : public gfx::DeviceTexture {
 public:
  // Null (with SDL's reason left in SDL_GetError) if the renderer cannot take the picture.
  static SdlTexture* Create(SDL_Renderer* renderer, const RgbaImage& image);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  SDL_Texture* Handle() const { return texture_; }

 private:
  SdlTexture(SDL_Texture* texture, int width, int height) : texture_(texture), width_(width), height_(height) {}
  ~SdlTexture() override;

  SDL_Texture* texture_;
  int width_;
  int height_;
};

}  // namespace platform
