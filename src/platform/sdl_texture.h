// A device texture held as an SDL texture of the renderer that composes the device's window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/cpu_rasteriser.h"
#include "render/device.h"
#include "render/rgba_image.h"

namespace platform {

class SdlTexture : public gfx::DeviceTexture {
 public:
  // Null (with SDL's reason left in SDL_GetError) if the renderer cannot take the picture. A software
  // renderer's textures keep the picture for the device's own rasteriser.
  static SdlTexture* Create(SDL_Renderer* renderer, const RgbaImage& image);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  SDL_Texture* Handle() const { return texture_; }
  // The picture as ARGB8888 texels, kept for devices that draw on the CPU; empty for the others.
  const std::vector<std::uint32_t>& Texels() const { return texels_; }
  // Every texel has alpha 0: blended, the texture leaves the frame as it was. Known where the texels
  // are kept (false elsewhere), as only the CPU's drawing makes use of it.
  bool Invisible() const { return invisible_; }
  // Every texel has alpha 255: blended or not, the texels simply replace the frame's pixels. Known
  // where the texels are kept, as Invisible.
  bool Opaque() const { return opaque_; }
  // Where each texel row has something to show, kept with the texels; empty for an opaque or an
  // invisible picture.
  const std::vector<TexelRun>& Runs() const { return runs_; }
  // Different for every texture made, so a new one at an old one's address is not mistaken for it.
  std::uint64_t Serial() const { return serial_; }

 private:
  struct Coverage {
    bool invisible;
    bool opaque;
  };
  SdlTexture(SDL_Texture* texture, int width, int height, std::vector<std::uint32_t> texels, Coverage coverage);
  static std::uint64_t NextSerial();
  ~SdlTexture() override;

  SDL_Texture* texture_;
  int width_;
  int height_;
  std::vector<std::uint32_t> texels_;
  bool invisible_;
  bool opaque_;
  std::uint64_t serial_;
  std::vector<TexelRun> runs_;
};

}  // namespace platform
