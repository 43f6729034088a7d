// Decoded pictures as the devices draw them: their texels, and what the rasteriser wants to know.
#include "platform/raster/cpu_picture.h"

#include <utility>

namespace platform {

CpuPicture::CpuPicture(ArgbImage&& image) : width_(image.width), height_(image.height), texels_(std::move(image.texels)) {
  // The AND and the OR of every texel: all alphas are 255 if the AND's is, and 0 if the OR's is.
  std::uint32_t all = 0xFFFFFFFFu;
  std::uint32_t any = 0;
  for (std::uint32_t texel : texels_) {
    all &= texel;
    any |= texel;
  }
  invisible_ = any >> 24 == 0;
  opaque_ = all >> 24 == 255;
  if (!texels_.empty() && !opaque_ && !invisible_) runs_ = VisibleRuns(texels_.data(), width_, height_);
}

}  // namespace platform
