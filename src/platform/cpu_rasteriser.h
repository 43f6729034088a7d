// Triangles, lines and dots drawn straight into a frame in memory, for renderers that draw on the CPU.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/primitive_assembly.h"

namespace platform {

// A vertex with x and y in target pixels (y down) rather than device coordinates; z is not used.
using RasterVertex = ClipVertex;

// A picture to sample: ARGB8888 texels, the frame's own format, rows top first.
struct RasterTexture {
  const std::uint32_t* argb = nullptr;
  int width = 0;
  int height = 0;
};

// SDL's own software rasteriser spends hundreds of instructions a pixel (two 64-bit divisions for
// every texel and a generic path for any blended or coloured triangle); this one steps along spans.
// Pixels are covered when their centre is inside, left and top edges inclusive, so triangles that
// share an edge neither overlap nor leave a crack. Texels are the nearest ones, blending is source
// alpha over the frame, as SDL's software renderer draws.
class CpuRasteriser {
 public:
  CpuRasteriser(int width, int height);

  void Clear(std::uint32_t argb);
  // texture may be null; the colour then stands alone.
  void FillTriangle(const RasterVertex (&corners)[3], const RasterTexture* texture, bool blend);
  void DrawLine(const RasterVertex& from, const RasterVertex& to, bool blend);
  void DrawDot(const RasterVertex& at, bool blend);

  // ARGB8888, width pixels a row.
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  struct Span;
  void FillSpan(const Span& span, const RasterTexture* texture, bool blend);
  // The common case of the game's textured quads: texels as they are, without a vertex colour.
  void CopyTexels(const Span& span, const RasterTexture& texture, bool blend);
  void Plot(int x, int y, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a, bool blend);

  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace platform
