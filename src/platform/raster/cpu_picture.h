// A decoded picture in the form the CPU rasteriser samples, made once and shared by every view.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/raster/cpu_rasteriser.h"
#include "gfx/rgba_image.h"

namespace platform {

class CpuPicture {
 public:
  // The picture made from image, shared with every other caller that asks for the same image while
  // anyone still holds it: three views then convert and keep each picture once, not three times.
  // Call it from the UI thread only.
  static std::shared_ptr<const CpuPicture> Of(const std::shared_ptr<const RgbaImage>& image);

  explicit CpuPicture(const RgbaImage& image);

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
