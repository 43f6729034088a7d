// Conversion of decoded pictures for the CPU rasteriser, and their sharing between views.
#include "platform/raster/cpu_picture.h"

#include <map>

namespace platform {

CpuPicture::CpuPicture(const RgbaImage& image)
    : width_(image.width), height_(image.height), texels_(image.pixels.size() / 4) {
  // The AND and the OR of every texel: all alphas are 255 if the AND's is, and 0 if the OR's is.
  std::uint32_t all = 0xFFFFFFFFu;
  std::uint32_t any = 0;
  for (std::size_t i = 0; i < texels_.size(); ++i) {
    const std::uint8_t* p = &image.pixels[i * 4];
    const std::uint32_t texel = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    texels_[i] = texel;
    all &= texel;
    any |= texel;
  }
  invisible_ = any >> 24 == 0;
  opaque_ = all >> 24 == 255;
  if (!texels_.empty() && !opaque_ && !invisible_) runs_ = VisibleRuns(texels_.data(), width_, height_);
}

std::shared_ptr<const CpuPicture> CpuPicture::Of(const std::shared_ptr<const RgbaImage>& image) {
  if (!image) return nullptr;
  // Held weakly on both sides: a picture goes with the last texture made from it, and an entry whose
  // decoded image is gone (its file was decoded again) is never matched, only swept away.
  using Entries = std::map<std::weak_ptr<const RgbaImage>, std::weak_ptr<const CpuPicture>,
                           std::owner_less<std::weak_ptr<const RgbaImage>>>;
  static Entries entries;
  const auto found = entries.find(image);
  if (found != entries.end()) {
    if (std::shared_ptr<const CpuPicture> shared = found->second.lock()) return shared;
  }
  std::erase_if(entries, [](const auto& entry) { return entry.first.expired() || entry.second.expired(); });
  auto made = std::make_shared<const CpuPicture>(*image);
  entries[image] = made;
  return made;
}

}  // namespace platform
