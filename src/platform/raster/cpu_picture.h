// A decoded picture as the devices draw it: ARGB8888 texels, the form the CPU rasteriser samples and
// the one a graphics card's texture is filled from, with what the rasteriser wants to know about it.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/argb_image.h"
#include "platform/raster/cpu_rasteriser.h"

namespace platform {

class CpuPicture {
 public:
  // Takes the texels over as they are.
  explicit CpuPicture(ArgbImage&& image);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // ARGB8888, rows top first.
  const std::vector<std::uint32_t>& Texels() const { return texels_; }
  // Every texel has alpha 0: blended, the picture leaves the frame as it was.
  bool Invisible() const { return invisible_; }
  // Every texel has alpha 255: blended or not, the texels simply replace the frame's pixels.
  bool Opaque() const { return opaque_; }
  // Where each texel row has something to show; empty for an opaque or an invisible picture.
  const std::vector<TexelRun>& Runs() const { return runs_; }

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> texels_;
  bool invisible_ = false;
  bool opaque_ = false;
  std::vector<TexelRun> runs_;
};

}  // namespace platform
