// A frame that is drawn again only where its drawings changed since the last frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/raster/cpu_picture.h"
#include "platform/raster/cpu_rasteriser.h"
#include "platform/raster/dirty_region.h"
#include "platform/raster/draw_list.h"
#include "base/native_window.h"

namespace platform {

// Most of a view stands still from one frame to the next. The drawings are kept until the frame is
// finished; then they are compared with the last frame's, and only the dirty rectangles around those
// that differ are drawn again from the frame's colour up, every drawing cut to them, a band of rows at a
// time. The pixels go to a sink that holds the frame (the window's texture): each comes out exactly
// as drawing the whole frame anew would leave it, and the whole frame is never in memory here.
class IncrementalFrame {
 public:
  // Takes the pixels of one rectangle of the frame, pitch pixels a row.
  using Sink = std::function<void(const gfx::PixelRect& rect, const std::uint32_t* pixels, int pitch)>;

  // Rows drawn at a time: a band of the widest view is some 300 KB.
  static constexpr int kBandRows = 96;

  // The sink's frame is taken to start transparent black, as SDL's textures do.
  IncrementalFrame(int width, int height);

  // Starts a frame on one colour; what was drawn since the last Finish without being finished is dropped.
  void Clear(std::uint32_t argb);
  // Three corners a triangle; picture may be null. Drawing without a Clear before it goes on top of
  // the frame as it stands.
  void AddTriangles(std::span<const RasterVertex> corners, std::shared_ptr<const CpuPicture> picture, bool blend);
  // Two ends a line.
  void AddLines(std::span<const RasterVertex> ends, bool blend);
  void AddDots(std::span<const RasterVertex> dots, bool blend);

  // Hands the sink every dirty rectangle (whose pixels may have changed since the last Finish), drawn, and
  // returns those rectangles (none when nothing was drawn).
  const std::vector<gfx::PixelRect>& Finish(const Sink& sink);
  // The next frame is drawn whole, as the first one is.
  void ForgetLastFrame() { drawWhole_ = true; }

  int Width() const { return raster_.Whole().right; }
  int Height() const { return raster_.Whole().bottom; }

 private:
  void FindChanges();
  void Redraw(const Sink& sink);
  void Draw(const DrawList::Item& item);

  CpuRasteriser raster_;
  // The frame being drawn and the one the sink holds (when current_ was not finished yet).
  DrawList current_;
  DrawList last_;
  // How much of current_ the sink holds: all of it, once finished, up to its first drawn_ drawings.
  bool finished_ = true;
  std::size_t drawn_ = 0;
  bool drawWhole_ = true;
  DirtyRegion changed_;
};

}  // namespace platform
