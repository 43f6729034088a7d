// Span rasterising of triangles with Gouraud colour, nearest texels and source-alpha blending.
#include "platform/raster/cpu_rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "base/check.h"

namespace platform {
namespace {

constexpr int kTexelBits = 16;
constexpr std::uint32_t kPairMask = 0x00FF00FFu;
// Pixels Clear sets one by one; the rest of the frame is copied from them a block at a time.
constexpr std::size_t kClearBlock = 1024;

std::uint32_t Byte(float c) { return static_cast<std::uint32_t>(std::clamp(c, 0.0f, 255.0f) + 0.5f); }

// Red, green, blue and alpha side by side in one register, stepped along a span together.
using Channels = float __attribute__((vector_size(16)));
using ChannelBytes = std::int32_t __attribute__((vector_size(16)));

// Byte of each channel, lane by lane the same float operations (a channel that is not a number gives 0).
ChannelBytes Bytes(Channels c) {
  const Channels zero = {0.0f, 0.0f, 0.0f, 0.0f};
  const Channels full = {255.0f, 255.0f, 255.0f, 255.0f};
  const Channels low = c < zero ? zero : c;
  const Channels clamped = full < low ? full : low;
  return __builtin_convertvector(clamped + 0.5f, ChannelBytes) & 0xFF;
}

// Rounded a * b / 255 for the two bytes of a 0x00XX00YY pair at once: each 16-bit lane holds its
// product (at most 65153) without carrying into the other.
std::uint32_t ScalePair(std::uint32_t pair, std::uint32_t b) {
  const std::uint32_t t = pair * b + 0x00800080u;
  return ((t + ((t >> 8) & kPairMask)) >> 8) & kPairMask;
}

// Rounded a * b / 255 for bytes.
std::uint32_t Scale(std::uint32_t a, std::uint32_t b) {
  const std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

std::uint32_t Argb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return a << 24 | r << 16 | g << 8 | b;
}

// Where the edge from a to b (a first in row order) crosses the row whose centre is at yc. Both
// triangles on an edge sort its ends alike, so they find the very same crossing.
double EdgeX(const RasterVertex& a, const RasterVertex& b, double yc) {
  return a.x + (static_cast<double>(b.x) - a.x) * (yc - a.y) / (static_cast<double>(b.y) - a.y);
}

// Writes one ARGB pixel: replaced as it is, or blended by source alpha over the frame (which ends
// opaque wherever anything opaque was blended). A blended channel is at most a + (255 - a), so none
// needs clamping.
inline void Put(std::uint32_t& dst, std::uint32_t argb, bool blend) {
  const std::uint32_t a = argb >> 24;
  if (!blend || a == 255) {
    dst = blend ? argb | 0xFF000000u : argb;
    return;
  }
  if (a == 0) return;
  const std::uint32_t keep = 255 - a;
  const std::uint32_t redBlue = ScalePair(argb & kPairMask, a) + ScalePair(dst & kPairMask, keep);
  const std::uint32_t greenAlpha = (Scale((argb >> 8) & 0xFF, a) | a << 16) + ScalePair((dst >> 8) & kPairMask, keep);
  dst = greenAlpha << 8 | redBlue;
}

// A run of pixels in one colour.
void FillRun(std::uint32_t* pixels, int count, std::uint32_t argb, bool blend) {
  const std::uint32_t a = argb >> 24;
  if (!blend || a == 255) {
    std::fill_n(pixels, count, blend ? argb | 0xFF000000u : argb);
  } else if (a != 0) {
    for (int i = 0; i < count; ++i) Put(pixels[i], argb, true);
  }
}

// std::ceil for a position from 0 to the row's width, without a call: the cast truncates, which for
// these is rounding down.
int CeilOnRow(double x) {
  const int down = static_cast<int>(x);
  return static_cast<double>(down) < x ? down + 1 : down;
}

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

Gradient GradientOf(const RasterVertex (&c)[3], float RasterVertex::*value, double det) {
  // The same at every corner (a flat colour, most of them): no change, without the two divisions.
  const float at = c[0].*value;
  if (std::isfinite(at) && at == c[1].*value && at == c[2].*value) return {at, 0.0f, 0.0f, c[0].x, c[0].y};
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

// One row's run of covered pixels and the attributes at its first pixel's centre. Pixels from xFirst
// on are drawn: those before it lie outside the clip, and the attributes are stepped past them.
struct CpuRasteriser::Span {
  int y = 0;
  int xStart = 0;
  int xFirst = 0;
  int xEnd = 0;
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f, u = 0.0f, v = 0.0f;
  float dr = 0.0f, dg = 0.0f, db = 0.0f, da = 0.0f, du = 0.0f, dv = 0.0f;
  bool flatColour = false;
};

CpuRasteriser::CpuRasteriser(int width, int height) : CpuRasteriser(width, height, height) {}

CpuRasteriser::CpuRasteriser(int width, int height, int bandRows)
    : width_(width),
      height_(height),
      bandRows_(std::clamp(bandRows, 0, height)),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(bandRows_)),
      clip_(Whole()) {
  ResetClip();
}

void CpuRasteriser::MoveBand(int top) {
  bandTop_ = top;
  ResetClip();
}

void CpuRasteriser::SetClip(const gfx::PixelRect& box) {
  clip_ = {std::max(box.left, 0), std::max({box.top, 0, bandTop_}), std::min(box.right, width_),
           std::min({box.bottom, height_, bandTop_ + bandRows_})};
  if (clip_.left >= clip_.right || clip_.top >= clip_.bottom) clip_ = {};
  GB_CHECK(clip_.left >= clip_.right || (clip_.left >= 0 && clip_.right <= width_ && clip_.top >= bandTop_ &&
                                         clip_.bottom <= bandTop_ + bandRows_),
           "the clip reaches outside the band in memory");
}

// A fill stores one pixel at a time; memcpy of a block that stays in the cache stores many at once.
void CpuRasteriser::Clear(std::uint32_t argb) {
  if (clip_.left != 0 || clip_.right != width_ || clip_.top >= clip_.bottom) {
    ClearRows(argb);
    return;
  }
  // Whole rows lie one after another.
  const std::size_t size = static_cast<std::size_t>(clip_.bottom - clip_.top) * static_cast<std::size_t>(width_);
  std::uint32_t* pixels = RowOf(clip_.top);
  const std::size_t block = std::min(size, kClearBlock);
  std::fill_n(pixels, block, argb);
  for (std::size_t done = block; done < size; done += block) {
    std::memcpy(pixels + done, pixels, std::min(block, size - done) * sizeof(std::uint32_t));
  }
}

void CpuRasteriser::ClearRows(std::uint32_t argb) {
  const auto width = static_cast<std::size_t>(clip_.right - clip_.left);
  for (int y = clip_.top; y < clip_.bottom; ++y) {
    std::fill_n(RowOf(y) + clip_.left, width, argb);
  }
}

void CpuRasteriser::FillTriangle(const RasterVertex (&corners)[3], const RasterTexture* texture, bool blend) {
  const double det = (static_cast<double>(corners[1].x) - corners[0].x) * (static_cast<double>(corners[2].y) - corners[0].y) -
                     (static_cast<double>(corners[2].x) - corners[0].x) * (static_cast<double>(corners[1].y) - corners[0].y);
  if (!(std::fabs(det) > 0.0) || !std::isfinite(det)) return;
  RasterVertex top = corners[0];
  RasterVertex mid = corners[1];
  RasterVertex bottom = corners[2];
  if (RowOrder(mid, top)) std::swap(mid, top);
  if (RowOrder(bottom, mid)) std::swap(bottom, mid);
  if (RowOrder(mid, top)) std::swap(mid, top);
  const int yStart = std::max(clip_.top, static_cast<int>(std::ceil(top.y - 0.5)));
  const int yEnd = std::min(clip_.bottom, static_cast<int>(std::ceil(bottom.y - 0.5)));
  // A span lies within half a pixel (and rounding) of the corners' columns.
  const float minX = std::min({corners[0].x, corners[1].x, corners[2].x});
  const float maxX = std::max({corners[0].x, corners[1].x, corners[2].x});
  if (yStart >= yEnd || maxX + 1.0f < static_cast<float>(clip_.left) || minX - 1.0f > static_cast<float>(clip_.right)) {
    return;
  }
  if (texture != nullptr && (texture->argb == nullptr || texture->width <= 0 || texture->height <= 0)) texture = nullptr;
  const Gradient r = GradientOf(corners, &RasterVertex::r, det);
  const Gradient g = GradientOf(corners, &RasterVertex::g, det);
  const Gradient b = GradientOf(corners, &RasterVertex::b, det);
  const Gradient a = GradientOf(corners, &RasterVertex::a, det);
  const Gradient u = texture != nullptr ? GradientOf(corners, &RasterVertex::u, det) : Gradient{};
  const Gradient v = texture != nullptr ? GradientOf(corners, &RasterVertex::v, det) : Gradient{};
  const bool flatColour = r.dx == 0.0f && r.dy == 0.0f && g.dx == 0.0f && g.dy == 0.0f && b.dx == 0.0f &&
                          b.dy == 0.0f && a.dx == 0.0f && a.dy == 0.0f;

  Span span;
  // A flat colour is the same at every pixel centre, so it is worked out once.
  span.r = r.at;
  span.g = g.at;
  span.b = b.at;
  span.a = a.at;
  span.dr = r.dx;
  span.dg = g.dx;
  span.db = b.dx;
  span.da = a.dx;
  span.du = u.dx;
  span.dv = v.dx;
  span.flatColour = flatColour;
  for (int y = yStart; y < yEnd; ++y) {
    const double yc = y + 0.5;
    const double longX = EdgeX(top, bottom, yc);
    const double shortX = yc < mid.y ? EdgeX(top, mid, yc) : EdgeX(mid, bottom, yc);
    const double left = std::min(longX, shortX);
    const double right = std::max(longX, shortX);
    span.y = y;
    // Limited to the row first, which leaves the same columns as limiting the rounded ends (a
    // position that is not a number starts a span at 0 and ends it at the width, as before).
    const double width = width_;
    span.xStart = CeilOnRow(std::min(width, std::max(0.0, left - 0.5)));
    span.xEnd = std::min(clip_.right, CeilOnRow(std::max(0.0, std::min(width, right - 0.5))));
    span.xFirst = std::max(span.xStart, clip_.left);
    if (span.xFirst >= span.xEnd) continue;
    const double xc = span.xStart + 0.5;
    if (!flatColour) {
      span.r = r.At(xc, yc);
      span.g = g.At(xc, yc);
      span.b = b.At(xc, yc);
      span.a = a.At(xc, yc);
    }
    if (texture != nullptr) {
      span.u = u.At(xc, yc);
      span.v = v.At(xc, yc);
    }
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
    u = static_cast<std::int64_t>(static_cast<double>(in.u) * texture.width * scale);
    v = static_cast<std::int64_t>(static_cast<double>(in.v) * texture.height * scale);
    du = static_cast<std::int64_t>(static_cast<double>(in.du) * texture.width * scale);
    dv = static_cast<std::int64_t>(static_cast<double>(in.dv) * texture.height * scale);
    lastColumn = texture.width - 1;
    lastLine = texture.height - 1;
  }
  // As many pixels on as Next that many times would go.
  void Skip(int pixels) {
    u += pixels * du;
    v += pixels * dv;
  }
  // The texel under the current pixel, then one pixel on.
  std::size_t Next(std::size_t width) {
    const auto column = static_cast<std::size_t>(std::clamp<std::int64_t>(u >> kTexelBits, 0, lastColumn));
    const auto line = static_cast<std::size_t>(std::clamp<std::int64_t>(v >> kTexelBits, 0, lastLine));
    u += du;
    v += dv;
    return line * width + column;
  }
  std::int64_t u, v, du, dv, lastColumn, lastLine;
};

// Hands each pixel of row[xStart] … row[xEnd - 1] its texel through write(pixel, texel).
template <typename Write>
void WalkTexels(std::uint32_t* row, int xStart, int xEnd, TexelStep step, const RasterTexture& texture, Write write) {
  const auto width = static_cast<std::size_t>(texture.width);
  if (step.dv != 0) {
    for (int x = xStart; x < xEnd; ++x) write(row[x], texture.argb[step.Next(width)]);
    return;
  }
  // A quad square to the view samples one texture row along the whole span.
  const std::uint32_t* line =
      texture.argb + static_cast<std::size_t>(std::clamp<std::int64_t>(step.v >> kTexelBits, 0, step.lastLine)) * width;
  std::int64_t u = step.u;
  int x = xStart;
  // Clamped only near the picture's edges: the inner run stays on it.
  const auto onPicture = [&](std::int64_t at) { return at >= 0 && (at >> kTexelBits) <= step.lastColumn; };
  for (; x < xEnd && !onPicture(u); ++x, u += step.du) {
    write(row[x], line[std::clamp<std::int64_t>(u >> kTexelBits, 0, step.lastColumn)]);
  }
  // How many pixels on from here the position stays on the picture; most spans are short and stay
  // on it to their end, which takes no division to see.
  std::int64_t inner = xEnd;
  if (x < xEnd && step.du > 0) {
    const std::int64_t room = ((step.lastColumn + 1) << kTexelBits) - 1 - u;
    if ((xEnd - 1 - x) * step.du > room) inner = std::min<std::int64_t>(xEnd, x + room / step.du + 1);
  } else if (x < xEnd && step.du < 0) {
    if ((xEnd - 1 - x) * -step.du > u) inner = std::min<std::int64_t>(xEnd, x + u / -step.du + 1);
  }
  for (; x < inner; ++x, u += step.du) write(row[x], line[u >> kTexelBits]);
  for (; x < xEnd; ++x, u += step.du) write(row[x], line[std::clamp<std::int64_t>(u >> kTexelBits, 0, step.lastColumn)]);
}

// Steps of du > 0 from u until it is at least target, or most when that takes more (without a
// division, when the span ends before the target).
std::int64_t StepsUpTo(std::int64_t u, std::int64_t du, std::int64_t target, std::int64_t most) {
  if (u >= target) return 0;
  if (u + (most - 1) * du < target) return most;
  return std::min(most, (target - u + du - 1) / du);
}

// Cuts a span that samples one texel row to the pixels whose (clamped) column lies in the row's run.
// The pixels left out keep their own texels' positions, so the rest are drawn exactly as before.
void CutToRun(int& xStart, int& xEnd, TexelStep& step, const TexelRun& run) {
  const std::int64_t count = xEnd - xStart;
  // In the run: low <= u < high, where a bound at the picture's edge is no bound (positions clamp).
  const bool fromLeftEdge = run.first <= 0;
  const bool toRightEdge = run.end > step.lastColumn;
  const std::int64_t low = std::int64_t{run.first} << kTexelBits;
  const std::int64_t high = std::int64_t{run.end} << kTexelBits;
  std::int64_t first = 0;
  std::int64_t end = count;
  if (run.first >= run.end) {
    end = 0;
  } else if (step.du > 0) {
    if (!fromLeftEdge) first = StepsUpTo(step.u, step.du, low, count);
    if (!toRightEdge) end = StepsUpTo(step.u, step.du, high, count);
  } else if (step.du < 0) {
    // -u rises: u < high once -u >= 1 - high, and u >= low until -u >= 1 - low.
    if (!toRightEdge) first = StepsUpTo(-step.u, -step.du, 1 - high, count);
    if (!fromLeftEdge) end = StepsUpTo(-step.u, -step.du, 1 - low, count);
  } else if ((!fromLeftEdge && step.u < low) || (!toRightEdge && step.u >= high)) {
    end = 0;
  }
  first = std::min(first, count);
  end = std::clamp(end, first, count);
  step.u += first * step.du;
  xEnd = xStart + static_cast<int>(end);
  xStart += static_cast<int>(first);
}

}  // namespace

std::vector<TexelRun> VisibleRuns(const std::uint32_t* argb, int width, int height) {
  std::vector<TexelRun> runs(static_cast<std::size_t>(std::max(height, 0)));
  for (std::size_t y = 0; y < runs.size(); ++y) {
    const std::uint32_t* line = argb + y * static_cast<std::size_t>(width);
    int first = 0;
    while (first < width && (line[first] >> 24) == 0) ++first;
    int end = width;
    while (end > first && (line[end - 1] >> 24) == 0) --end;
    runs[y] = {first, end};
  }
  return runs;
}

void CpuRasteriser::CopyTexels(const Span& s, const RasterTexture& texture, bool blend) {
  TexelStep step({s.u, s.v, s.du, s.dv}, texture);
  std::uint32_t* row = RowOf(s.y);
  if (!blend || texture.opaque) {
    step.Skip(s.xFirst - s.xStart);
    WalkTexels(row, s.xFirst, s.xEnd, step, texture, [](std::uint32_t& dst, std::uint32_t texel) { dst = texel; });
    return;
  }
  int xStart = s.xStart;
  int xEnd = s.xEnd;
  if (step.dv == 0 && texture.runs != nullptr) {
    CutToRun(xStart, xEnd, step, texture.runs[std::clamp<std::int64_t>(step.v >> kTexelBits, 0, step.lastLine)]);
  }
  if (xStart < s.xFirst) {
    step.Skip(s.xFirst - xStart);
    xStart = s.xFirst;
  }
  GB_CHECK(xEnd <= s.xEnd, "cutting a span to its texels' run lengthened it");
  WalkTexels(row, xStart, xEnd, step, texture, [](std::uint32_t& dst, std::uint32_t texel) { Put(dst, texel, true); });
}

void CpuRasteriser::FillSpan(const Span& s, const RasterTexture* texture, bool blend) {
  GB_CHECK(s.y >= clip_.top && s.y < clip_.bottom && s.xFirst >= clip_.left && s.xEnd <= clip_.right,
           "a span outside the clip: it would write past the band or over pixels kept as they were");
  std::uint32_t* row = RowOf(s.y);
  const std::uint32_t flatR = Byte(s.r);
  const std::uint32_t flatG = Byte(s.g);
  const std::uint32_t flatB = Byte(s.b);
  const std::uint32_t flatA = Byte(s.a);
  if (s.flatColour && texture == nullptr) {
    FillRun(row + s.xFirst, s.xEnd - s.xFirst, Argb(flatR, flatG, flatB, flatA), blend);
    return;
  }
  if (s.flatColour && flatR == 255 && flatG == 255 && flatB == 255 && flatA == 255) {
    CopyTexels(s, *texture, blend);
    return;
  }
  std::optional<TexelStep> step;
  if (texture != nullptr) step.emplace(SpanTexels{s.u, s.v, s.du, s.dv}, *texture);
  Channels colour = {s.r, s.g, s.b, s.a};
  const Channels colourStep = {s.dr, s.dg, s.db, s.da};
  // Stepped one pixel at a time, as drawing them would, so the first drawn pixel gets the same bits.
  if (!s.flatColour) {
    for (int x = s.xStart; x < s.xFirst; ++x) colour += colourStep;
  }
  if (step) step->Skip(s.xFirst - s.xStart);
  for (int x = s.xFirst; x < s.xEnd; ++x) {
    std::uint32_t cr = flatR, cg = flatG, cb = flatB, ca = flatA;
    if (!s.flatColour) {
      const ChannelBytes bytes = Bytes(colour);
      cr = static_cast<std::uint32_t>(bytes[0]);
      cg = static_cast<std::uint32_t>(bytes[1]);
      cb = static_cast<std::uint32_t>(bytes[2]);
      ca = static_cast<std::uint32_t>(bytes[3]);
      colour += colourStep;
    }
    if (step) {
      const std::uint32_t texel = texture->argb[step->Next(static_cast<std::size_t>(texture->width))];
      cr = Scale((texel >> 16) & 0xFF, cr);
      cg = Scale((texel >> 8) & 0xFF, cg);
      cb = Scale(texel & 0xFF, cb);
      ca = Scale(texel >> 24, ca);
    }
    Put(row[x], Argb(cr, cg, cb, ca), blend);
  }
}

void CpuRasteriser::Plot(int x, int y, std::uint32_t argb, bool blend) {
  GB_CHECK(x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom, "a dot outside the clip");
  Put(RowOf(y)[x], argb, blend);
}

// Stepped along the longer axis, one pixel a step, in the start's colour as SDL draws lines.
void CpuRasteriser::DrawLine(const RasterVertex& from, const RasterVertex& to, bool blend) {
  const double dx = static_cast<double>(to.x) - from.x;
  const double dy = static_cast<double>(to.y) - from.y;
  const double steps = std::ceil(std::max(std::fabs(dx), std::fabs(dy)));
  if (!std::isfinite(steps)) return;
  for (double i = 0.0; i <= steps; i += 1.0) {
    const double t = steps > 0.0 ? i / steps : 0.0;
    RasterVertex at = from;
    at.x = static_cast<float>(from.x + dx * t);
    at.y = static_cast<float>(from.y + dy * t);
    DrawDot(at, blend);
  }
}

void CpuRasteriser::DrawDot(const RasterVertex& at, bool blend) {
  if (!(at.x >= 0.0f && at.y >= 0.0f)) return;
  const int x = static_cast<int>(at.x);
  const int y = static_cast<int>(at.y);
  if (x < clip_.left || x >= clip_.right || y < clip_.top || y >= clip_.bottom) return;
  Plot(x, y, Argb(Byte(at.r), Byte(at.g), Byte(at.b), Byte(at.a)), blend);
}

}  // namespace platform
