// A frame in memory that is drawn again only where its drawings changed since the last frame.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/cpu_picture.h"
#include "platform/cpu_rasteriser.h"
#include "platform/dirty_region.h"
#include "platform/draw_list.h"
#include "render/native_window.h"

namespace platform {

// Most of a view stands still from one frame to the next. The drawings are kept until the frame is
// finished; then they are compared with the last frame's, and only the rectangles around those that
// differ are cleared and drawn again, every drawing cut to them. Each pixel comes out exactly as
// drawing the whole frame anew would leave it.
class IncrementalFrame {
 public:
  IncrementalFrame(int width, int height);

  // Starts a frame on one colour; what was drawn since the last Finish without being finished is dropped.
  void Clear(std::uint32_t argb);
  // Three corners a triangle; picture may be null. Drawing without a Clear before it goes on top of
  // the frame as it stands.
  void AddTriangles(std::span<const RasterVertex> corners, std::shared_ptr<const CpuPicture> picture, bool blend);
  // Two ends a line.
  void AddLines(std::span<const RasterVertex> ends, bool blend);
  void AddDots(std::span<const RasterVertex> dots, bool blend);

  // Brings the pixels up to date with what was drawn; returns the rectangles whose pixels may have
  // changed since the last Finish (none when nothing was drawn).
  const std::vector<gfx::PixelRect>& Finish();
  // The next frame is drawn whole, as the first one is.
  void ForgetLastFrame() { forgetLast_ = true; }

  // ARGB8888, width pixels a row.
  const std::uint32_t* Pixels() const { return raster_.Pixels(); }
  int Width() const { return raster_.Width(); }
  int Height() const { return raster_.Height(); }

 private:
  void RedrawChanged();
  void DrawOnTop();
  void Draw(const DrawList::Item& item);

  CpuRasteriser raster_;
  // The frame being drawn and the one whose pixels the frame held before it (when lastValid_).
  DrawList current_;
  DrawList last_;
  bool lastValid_ = false;
  bool forgetLast_ = false;
  // How much of current_ is in the pixels: its base and its first drawn_ drawings.
  bool baseDrawn_ = false;
  std::size_t drawn_ = 0;
  DirtyRegion changed_;
};

}  // namespace platform
