// Span rasterising of triangles with Gouraud colour, nearest texels and source-alpha blending.
#include "platform/cpu_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace platform {
namespace {

// Draws triangles, lines and dots into a 32-bit ARGB pixel array held in memory. FillTriangle
// turns the three corners into one linear gradient per attribute, cuts the triangle into one Span
// per row and passes each to FillSpan, which either hands plain texture copies to CopyTexels or
// mixes colour and texel itself. DrawLine goes through DrawDot and Plot instead. Clipping to the
// picture happens in FillTriangle and DrawDot, so the steps after them index pixels_ without
// checking again.
constexpr int kTexelBits = 16;

std::uint32_t Byte(float c) { return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 255.0f) + 0.5f); }

// Rounded a * b / 255 for bytes.
std::uint32_t Scale(std::uint32_t a, std::uint32_t b) {
  // The two shifts stand in for the division by 255. For 255 * 255, t is 65153, t >> 8 is 254, and
  // 65407 >> 8 gives 255, so full times full stays full.
  const std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// Where the edge from a to b (a first in row order) crosses the row whose centre is at yc. Both
// triangles on an edge sort its ends alike, so they find the very same crossing.
double EdgeX(const RasterVertex& a, const RasterVertex& b, double yc) {
  // Divides by the edge's height, so a horizontal edge must not get here; FillTriangle's choice of
  // rows and edges guarantees that.
  return a.x + (static_cast<double>(b.x) - a.x) * (yc - a.y) / (static_cast<double>(b.y) - a.y);
}

// Writes one pixel: replaced as it is, or blended by source alpha over the frame (which ends opaque
// wherever anything opaque was blended).
inline void Put(std::uint32_t& dst, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a, bool blend) {
  // Without blending the source alpha is stored as given, even 0; with blending an opaque source
  // makes the pixel opaque and needs no read of the old one.
  if (!blend || a == 255) {
    dst = (blend ? 0xFF000000u : a << 24) | r << 16 | g << 8 | b;
    return;
  }
  if (a == 0) return;
  // The weights a and keep add up to 255. White at alpha 128 over opaque black gives 128 + 0 in
  // each colour and 128 + 127 = 255 in alpha.
  const std::uint32_t keep = 255 - a;
  const std::uint32_t outR = Scale(r, a) + Scale((dst >> 16) & 0xFF, keep);
  const std::uint32_t outG = Scale(g, a) + Scale((dst >> 8) & 0xFF, keep);
  const std::uint32_t outB = Scale(b, a) + Scale(dst & 0xFF, keep);
  const std::uint32_t outA = a + Scale(dst >> 24, keep);
  dst = std::min(outA, 255u) << 24 | std::min(outR, 255u) << 16 | std::min(outG, 255u) << 8 | std::min(outB, 255u);
}

// Ties in y are broken by x, so the order depends on the positions alone and not on the order in
// which a triangle lists its corners.
bool RowOrder(const RasterVertex& p, const RasterVertex& q) { return p.y < q.y || (p.y == q.y && p.x < q.x); }

// An attribute's value at (x0, y0) and its change per pixel across and down.
struct Gradient {
  float at = 0.0f;
  float dx = 0.0f;
  float dy = 0.0f;
  float x0 = 0.0f;
  float y0 = 0.0f;
  float At(double x, double y) const { return static_cast<float>(at + dx * (x - x0) + dy * (y - y0)); }
};

// Solves for the plane through the three corner values. With corners (0,0), (4,0), (0,2) and
// values 0, 8, 0, det is 8, dx is 8 * 2 / 8 = 2 and dy is 0. Reversing the winding flips the sign
// of both numerator and det, so either winding gives the same gradient.
Gradient GradientOf(const RasterVertex (&c)[3], float RasterVertex::*value, double det) {
  const double ax = c[1].x - c[0].x;
  const double ay = c[1].y - c[0].y;
  const double bx = c[2].x - c[0].x;
  const double by = c[2].y - c[0].y;
  const double da = c[1].*value - c[0].*value;
  const double db = c[2].*value - c[0].*value;
  return {c[0].*value, static_cast<float>((da * by - db * ay) / det), static_cast<float>((db * ax - da * bx) / det),
          c[0].x, c[0].y};
}

}  // namespace

// One row's run of covered pixels and the attributes at its first pixel's centre.
struct CpuRasteriser::Span {
  int y = 0;
  int xStart = 0;
  // Exclusive: the last pixel written is xEnd - 1.
  int xEnd = 0;
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f, u = 0.0f, v = 0.0f;
  float dr = 0.0f, dg = 0.0f, db = 0.0f, da = 0.0f, du = 0.0f, dv = 0.0f;
  bool flatColour = false;
};

CpuRasteriser::CpuRasteriser(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {}

void CpuRasteriser::Clear(std::uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

void CpuRasteriser::FillTriangle(const RasterVertex (&corners)[3], const RasterTexture* texture, bool blend) {
  const double det = (static_cast<double>(corners[1].x) - corners[0].x) * (static_cast<double>(corners[2].y) - corners[0].y) -
                     (static_cast<double>(corners[2].x) - corners[0].x) * (static_cast<double>(corners[1].y) - corners[0].y);
  // Written as a negated comparison so that a NaN is turned away too, along with triangles of no
  // area, which would divide by zero in GradientOf.
  if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) return;
  const Gradient r = GradientOf(corners, &RasterVertex::r, det);
  const Gradient g = GradientOf(corners, &RasterVertex::g, det);
  const Gradient b = GradientOf(corners, &RasterVertex::b, det);
  const Gradient a = GradientOf(corners, &RasterVertex::a, det);
  const Gradient u = GradientOf(corners, &RasterVertex::u, det);
  const Gradient v = GradientOf(corners, &RasterVertex::v, det);
  // Exact comparison is enough: equal corner values have differences of exactly 0, and so do their
  // gradients.
  const bool flatColour = r.dx == 0.0f && r.dy == 0.0f && g.dx == 0.0f && g.dy == 0.0f && b.dx == 0.0f &&
                          b.dy == 0.0f && a.dx == 0.0f && a.dy == 0.0f;

  RasterVertex top = corners[0];
  RasterVertex mid = corners[1];
  RasterVertex bottom = corners[2];
  if (RowOrder(mid, top)) std::swap(mid, top);
  if (RowOrder(bottom, mid)) std::swap(bottom, mid);
  if (RowOrder(mid, top)) std::swap(mid, top);

  // A row counts when its centre lies in [top.y, bottom.y). From 1.5 to 3.5 that is rows 1 and 2;
  // row 3, centred on 3.5, is left to a triangle below.
  const int yStart = std::max(0, static_cast<int>(std::ceil(top.y - 0.5)));
  const int yEnd = std::min(height_, static_cast<int>(std::ceil(bottom.y - 0.5)));
  for (int y = yStart; y < yEnd; ++y) {
    const double yc = y + 0.5;
    const double longX = EdgeX(top, bottom, yc);
    // Since yc is at least top.y and below bottom.y, the short edge picked here always has some
    // height, even when mid is level with top or bottom.
    const double shortX = yc < mid.y ? EdgeX(top, mid, yc) : EdgeX(mid, bottom, yc);
    const double left = std::min(longX, shortX);
    const double right = std::max(longX, shortX);
    Span span;
    span.y = y;
    // Half-open like the rows: a centre exactly on an edge shared by two triangles goes to the one
    // on its right only. Otherwise a blended quad would show its diagonal as a seam drawn twice.
    span.xStart = static_cast<int>(std::max(0.0, std::ceil(left - 0.5)));
    span.xEnd = static_cast<int>(std::min(static_cast<double>(width_), std::ceil(right - 0.5)));
    if (span.xStart >= span.xEnd) continue;
    // Taken after clipping, so a span cut off at the left border starts with the attributes of its
    // first visible pixel.
    const double xc = span.xStart + 0.5;
    span.r = r.At(xc, yc);
    span.g = g.At(xc, yc);
    span.b = b.At(xc, yc);
    span.a = a.At(xc, yc);
    span.u = u.At(xc, yc);
    span.v = v.At(xc, yc);
    span.dr = r.dx;
    span.dg = g.dx;
    span.db = b.dx;
    span.da = a.dx;
    span.du = u.dx;
    span.dv = v.dx;
    span.flatColour = flatColour;
    FillSpan(span, texture, blend);
  }
}

namespace {

// Where a span starts in the texture and how far each pixel moves it.
struct SpanTexels {
  float u, v, du, dv;
};

// Texel positions in 16.16 fixed point, stepped once a pixel.
struct TexelStep {
  TexelStep(const SpanTexels& in, const RasterTexture& texture) {
    const double scale = static_cast<double>(1 << kTexelBits);
    // Texture coordinates are fractions of the picture: u = 0.5 on a width of 64 is column 32,
    // held as 32 * 65536.
    u = static_cast<std::int64_t>(static_cast<double>(in.u) * texture.width * scale);
    v = static_cast<std::int64_t>(static_cast<double>(in.v) * texture.height * scale);
    du = static_cast<std::int64_t>(static_cast<double>(in.du) * texture.width * scale);
    dv = static_cast<std::int64_t>(static_cast<double>(in.dv) * texture.height * scale);
    lastColumn = texture.width - 1;
    lastLine = texture.height - 1;
  }
  // The texel under the current pixel, then one pixel on.
  std::size_t Next(std::size_t width) {
    // The shift rounds down for negative positions too, and the clamp repeats the border texel: u
    // = 1.0 on a width of 64 gives column 64, which becomes 63.
    const auto column = static_cast<std::size_t>(std::clamp<std::int64_t>(u >> kTexelBits, 0, lastColumn));
    const auto line = static_cast<std::size_t>(std::clamp<std::int64_t>(v >> kTexelBits, 0, lastLine));
    u += du;
    v += dv;
    return line * width + column;
  }
  std::int64_t u, v, du, dv, lastColumn, lastLine;
};

}  // namespace

// Used by FillSpan when the colour is opaque white throughout; scaling by 255 changes nothing, so
// texels can go out unmultiplied.
void CpuRasteriser::CopyTexels(const Span& s, const RasterTexture& texture, bool blend) {
  TexelStep step({s.u, s.v, s.du, s.dv}, texture);
  std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(s.y) * static_cast<std::size_t>(width_);
  const auto width = static_cast<std::size_t>(texture.width);
  const auto put = [&](std::uint32_t& dst, std::uint32_t texel) {
    const std::uint32_t a = texel >> 24;
    // The whole word is copied, alpha included, so without blending a transparent texel still
    // overwrites the pixel.
    if (a == 255 || !blend) {
      dst = texel;
    } else if (a != 0) {
      Put(dst, (texel >> 16) & 0xFF, (texel >> 8) & 0xFF, texel & 0xFF, a, true);
    }
  };
  if (step.dv == 0) {
    // A quad square to the view samples one texture row along the whole span.
    const std::uint32_t* line =
        texture.argb + static_cast<std::size_t>(std::clamp<std::int64_t>(step.v >> kTexelBits, 0, step.lastLine)) * width;
    std::int64_t u = step.u;
    int x = s.xStart;
    // Clamped only near the picture's edges: the inner run stays on it.
    const auto onPicture = [&](std::int64_t at) { return at >= 0 && (at >> kTexelBits) <= step.lastColumn; };
    // If the span starts outside and moves away or stands still, this loop runs to the end of it
    // and the later ones do nothing.
    for (; x < s.xEnd && !onPicture(u); ++x, u += step.du) {
      put(row[x], line[std::clamp<std::int64_t>(u >> kTexelBits, 0, step.lastColumn)]);
    }
    // How many pixels on from here the position stays on the picture.
    std::int64_t inner = s.xEnd;
    if (x < s.xEnd && step.du > 0) {
      // Distance to the last position still on the picture. With 64 columns, u at 62.5 and a step
      // of one texel, room / du is 1, so two pixels fit: 62.5 and 63.5.
      const std::int64_t room = ((step.lastColumn + 1) << kTexelBits) - 1 - u;
      inner = std::min<std::int64_t>(s.xEnd, x + room / step.du + 1);
    } else if (x < s.xEnd && step.du < 0) {
      // Moving left, the limit is position 0: from 1.5 with a step of one texel, 1.5 and 0.5 fit,
      // again two pixels.
      inner = std::min<std::int64_t>(s.xEnd, x + u / -step.du + 1);
    }
    // No clamp here, so the line read stays in bounds only through the count in inner.
    for (; x < inner; ++x, u += step.du) put(row[x], line[u >> kTexelBits]);
    for (; x < s.xEnd; ++x, u += step.du) {
      put(row[x], line[std::clamp<std::int64_t>(u >> kTexelBits, 0, step.lastColumn)]);
    }
    return;
  }
  for (int x = s.xStart; x < s.xEnd; ++x) put(row[x], texture.argb[step.Next(width)]);
}

void CpuRasteriser::FillSpan(const Span& s, const RasterTexture* texture, bool blend) {
  // A texture without pixels or size counts as none, and the span is filled with its colour alone.
  const bool textured = texture != nullptr && texture->argb != nullptr && texture->width > 0 && texture->height > 0;
  const std::uint32_t flatR = Byte(s.r);
  const std::uint32_t flatG = Byte(s.g);
  const std::uint32_t flatB = Byte(s.b);
  const std::uint32_t flatA = Byte(s.a);
  // The flat bytes come from the first pixel, so they speak for the whole span only when
  // flatColour is set.
  if (textured && s.flatColour && flatR == 255 && flatG == 255 && flatB == 255 && flatA == 255) {
    CopyTexels(s, *texture, blend);
    return;
  }
  std::optional<TexelStep> step;
  if (textured) step.emplace(SpanTexels{s.u, s.v, s.du, s.dv}, *texture);
  float r = s.r, g = s.g, b = s.b, a = s.a;
  std::uint32_t* row = pixels_.data() + static_cast<std::size_t>(s.y) * static_cast<std::size_t>(width_);
  for (int x = s.xStart; x < s.xEnd; ++x) {
    std::uint32_t cr = flatR, cg = flatG, cb = flatB, ca = flatA;
    // The gradients are stepped as floats and rounded per pixel, so slopes of less than one level
    // a pixel still add up.
    if (!s.flatColour) {
      cr = Byte(r);
      cg = Byte(g);
      cb = Byte(b);
      ca = Byte(a);
      r += s.dr;
      g += s.dg;
      b += s.db;
      a += s.da;
    }
    if (step) {
      const std::uint32_t texel = texture->argb[step->Next(static_cast<std::size_t>(texture->width))];
      cr = Scale((texel >> 16) & 0xFF, cr);
      cg = Scale((texel >> 8) & 0xFF, cg);
      cb = Scale(texel & 0xFF, cb);
      ca = Scale(texel >> 24, ca);
    }
    Put(row[x], cr, cg, cb, ca, blend);
  }
}

void CpuRasteriser::Plot(int x, int y, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a,
                         bool blend) {
  // No bounds check: x and y must already lie inside the picture, as DrawDot makes sure.
  Put(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x], r, g, b, a, blend);
}

// Stepped along the longer axis, one pixel a step, in the start's colour as SDL draws lines.
void CpuRasteriser::DrawLine(const RasterVertex& from, const RasterVertex& to, bool blend) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  const double steps = std::ceil(std::max(std::fabs(dx), std::fabs(dy)));
  // An endless length would keep the loop below from finishing.
  if (!std::isfinite(steps)) return;
  // Both ends are drawn: from (0,0) to (4,2) takes 4 steps and 5 dots, on rows 0, 0, 1, 1, 2.
  for (double i = 0.0; i <= steps; i += 1.0) {
    // A line of no length has 0 steps and becomes a single dot, without dividing by 0.
    const double t = steps > 0.0 ? i / steps : 0.0;
    RasterVertex at = from;
    at.x = static_cast<float>(from.x + dx * t);
    at.y = static_cast<float>(from.y + dy * t);
    DrawDot(at, blend);
  }
}

void CpuRasteriser::DrawDot(const RasterVertex& at, bool blend) {
  // Tested before the casts, which truncate toward zero and would pull -0.5 onto column or row 0;
  // NaN fails the test as well.
  if (!(at.x >= 0.0f && at.y >= 0.0f)) return;
  const int x = static_cast<int>(at.x);
  const int y = static_cast<int>(at.y);
  if (x >= width_ || y >= height_) return;
  Plot(x, y, Byte(at.r), Byte(at.g), Byte(at.b), Byte(at.a), blend);
}

}  // namespace platform
