// Decoded pictures as the devices draw them: their texels, and what the rasteriser wants to know.
#include "platform/raster/cpu_picture.h"

#include <utility>

namespace platform {
namespace {

ArgbImage TexelsOf(const RgbaImage& image) {
  ArgbImage out{image.width, image.height, std::vector<std::uint32_t>(image.pixels.size() / 4)};
  for (std::size_t i = 0; i < out.texels.size(); ++i) {
    const std::uint8_t* p = &image.pixels[i * 4];
    out.texels[i] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
  return out;
}

}  // namespace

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

CpuPicture::CpuPicture(const RgbaImage& image) : CpuPicture(TexelsOf(image)) {}

}  // namespace platform
