// Triangles, lines and dots drawn straight into a frame in memory, for renderers that draw on the CPU.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster/primitive_assembly.h"
#include "base/native_window.h"

namespace platform {

// A vertex with x and y in target pixels (y down) rather than device coordinates; z is not used.
using RasterVertex = ClipVertex;

// The columns [first, end) of one texel row outside which its texels are fully transparent.
struct TexelRun {
  int first = 0;
  int end = 0;
};

// A picture's runs, one a row top first; a row with nothing to show has an empty run.
std::vector<TexelRun> VisibleRuns(const std::uint32_t* argb, int width, int height);

// A picture to sample: ARGB8888 texels, the frame's own format, rows top first.
struct RasterTexture {
  const std::uint32_t* argb = nullptr;
  int width = 0;
  int height = 0;
  // Every texel has alpha 255, so blending them changes nothing: they are copied as they are.
  bool opaque = false;
  // The picture's VisibleRuns, or null. Blended, the texels outside them leave the frame as it was,
  // so spans along a texel row are cut to them.
  const TexelRun* runs = nullptr;
};

// SDL's own software rasteriser spends hundreds of instructions a pixel (two 64-bit divisions for
// every texel and a generic path for any blended or coloured triangle); this one steps along spans.
// Pixels are covered when their centre is inside, left and top edges inclusive, so triangles that
// share an edge neither overlap nor leave a crack. Texels are the nearest ones, blending is source
// alpha over the frame, as SDL's software renderer draws. Drawing can be limited to a rectangle: the
// pixels inside it come out exactly as drawing without the limit leaves them. So a frame can also be
// drawn a band of rows at a time, with only the band in memory.
class CpuRasteriser {
 public:
  // A frame of width x height pixels, all in memory.
  CpuRasteriser(int width, int height);
  // A frame of which only bandRows rows (at most the frame's height) are in memory at a time.
  CpuRasteriser(int width, int height, int bandRows);

  // The band holds the rows from top on from now; what it held is left as it was, for the caller
  // to draw over. Drawing is cut to the band.
  void MoveBand(int top);
  int BandRows() const { return bandRows_; }
  // Later drawing and clearing touch only the pixels inside box (cut to the frame and the band).
  void SetClip(const gfx::PixelRect& box);
  // The whole band again.
  void ResetClip() { SetClip(Whole()); }
  gfx::PixelRect Whole() const { return {0, 0, width_, height_}; }

  void Clear(std::uint32_t argb);
  // texture may be null; the colour then stands alone.
  void FillTriangle(const RasterVertex (&corners)[3], const RasterTexture* texture, bool blend);
  void DrawLine(const RasterVertex& from, const RasterVertex& to, bool blend);
  void DrawDot(const RasterVertex& at, bool blend);

  // ARGB8888, width pixels a row, from the band's first row.
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  // The pixel at x, y of the frame, which must lie in the band.
  const std::uint32_t* At(int x, int y) const { return RowOf(y) + x; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct Span;
  void FillSpan(const Span& span, const RasterTexture* texture, bool blend);
  // The common case of the game's textured quads: texels as they are, without a vertex colour.
  void CopyTexels(const Span& span, const RasterTexture& texture, bool blend);
  void Plot(int x, int y, std::uint32_t argb, bool blend);

  void ClearRows(std::uint32_t argb);
  std::uint32_t* RowOf(int y) {
    return pixels_.data() + static_cast<std::size_t>(y - bandTop_) * static_cast<std::size_t>(width_);
  }
  const std::uint32_t* RowOf(int y) const {
    return pixels_.data() + static_cast<std::size_t>(y - bandTop_) * static_cast<std::size_t>(width_);
  }

  int width_;
  int height_;
  int bandRows_;
  int bandTop_ = 0;
  std::vector<std::uint32_t> pixels_;
  gfx::PixelRect clip_;
};

}  // namespace platform
