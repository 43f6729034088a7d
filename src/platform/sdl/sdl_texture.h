// A device texture: an SDL texture of the renderer that composes the device's window, or, where the
// device draws on the CPU, the shared picture its rasteriser samples.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/raster/cpu_picture.h"
#include "gfx/device.h"

namespace platform {

class SdlTexture : public gfx::DeviceTexture {
 public:
  // Null (with SDL's reason left in SDL_GetError) if the renderer cannot take the picture. A software
  // renderer's devices draw with their own rasteriser, so their textures hold only the shared picture;
  // a graphics card's texture is filled from it and holds nothing more.
  static gfx::Ref<SdlTexture> Create(SDL_Renderer* renderer, const std::shared_ptr<const CpuPicture>& picture);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Null where the device draws on the CPU.
  SDL_Texture* Handle() const { return texture_; }
  // Every texel has alpha 0. Known where the picture is kept (false elsewhere), as only the CPU's
  // drawing makes use of it.
  bool Invisible() const { return picture_ != nullptr && picture_->Invisible(); }
  // The picture the CPU rasteriser samples; null where the device draws on a graphics card.
  const std::shared_ptr<const CpuPicture>& Picture() const { return picture_; }

 private:
  SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<const CpuPicture> picture);
  ~SdlTexture() override;

  SDL_Texture* texture_;
  int width_;
  int height_;
  std::shared_ptr<const CpuPicture> picture_;
};

}  // namespace platform
