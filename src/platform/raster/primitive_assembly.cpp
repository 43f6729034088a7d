// Fans and strips to triangles, and polygon clipping against the depth range and the guard band.
#include "platform/raster/primitive_assembly.h"

#include <algorithm>
#include <cmath>

#include "base/check.h"

namespace platform {
namespace {

// Half-widths of the target in device coordinates that geometry may reach before it is cut: a little
// over 1, so the cut edges fall just outside the target and the rasteriser's own clipping tidies up.
constexpr float kGuardBand = 1.01f;
// Twice the pixel area times the texture size, kept four times below where the rasteriser overflows.
constexpr double kMaxTexelArea = 134217728.0;  // 2^27
// Four to the eighth pieces at most; a triangle clipped to a 4K target with an 8192-texel picture needs 6.
constexpr int kMaxSplitLevels = 8;

// A clipping plane: coordinate `axis` of a vertex kept at or below `bound` (facing -1) or at or above
// it (facing +1).
struct ClipPlane {
  float ClipVertex::*axis;
  float facing;
  float bound;
  double Distance(const ClipVertex& v) const { return facing * (static_cast<double>(v.*axis) - bound); }
};

const ClipPlane kPlanes[] = {
    {&ClipVertex::z, 1.0f, 0.0f},         {&ClipVertex::z, -1.0f, 1.0f},
    {&ClipVertex::x, 1.0f, -kGuardBand},  {&ClipVertex::x, -1.0f, kGuardBand},
    {&ClipVertex::y, 1.0f, -kGuardBand},  {&ClipVertex::y, -1.0f, kGuardBand},
};

bool IsFinite(const ClipVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// In double precision: a vertex may lie a million target widths away, and the crossing must still
// land within a fraction of a pixel.
float Mix(float a, float b, double t) { return static_cast<float>(a + (static_cast<double>(b) - a) * t); }

// The point where the edge from inside to outside meets the plane, measured from the inside end so that
// the neighbour sharing the edge (which walks it the other way) cuts it at the very same point and no
// pixel gap opens between the two. The clipped coordinate is put exactly on the plane.
ClipVertex Crossing(const ClipVertex& inside, const ClipVertex& outside, const ClipPlane& plane) {
  const double dInside = plane.Distance(inside);
  const double t = dInside / (dInside - plane.Distance(outside));
  ClipVertex c{Mix(inside.x, outside.x, t), Mix(inside.y, outside.y, t), Mix(inside.z, outside.z, t),
               Mix(inside.r, outside.r, t), Mix(inside.g, outside.g, t), Mix(inside.b, outside.b, t),
               Mix(inside.a, outside.a, t), Mix(inside.u, outside.u, t), Mix(inside.v, outside.v, t)};
  c.*plane.axis = plane.bound;
  return c;
}

// One Sutherland-Hodgman step, into out.
void ClipPolygon(const std::vector<ClipVertex>& polygon, const ClipPlane& plane, std::vector<ClipVertex>& out) {
  out.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const ClipVertex& from = polygon[i];
    const ClipVertex& to = polygon[(i + 1) % polygon.size()];
    const bool fromInside = plane.Distance(from) >= 0.0;
    const bool toInside = plane.Distance(to) >= 0.0;
    if (fromInside) out.push_back(from);
    if (fromInside && !toInside) out.push_back(Crossing(from, to, plane));
    if (!fromInside && toInside) out.push_back(Crossing(to, from, plane));
  }
}

float Half(float a, float b) { return (a + b) * 0.5f; }

// Symmetric in a and b, so both triangles on an edge split it at the same point.
ClipVertex Midpoint(const ClipVertex& a, const ClipVertex& b) {
  return {Half(a.x, b.x), Half(a.y, b.y), Half(a.z, b.z), Half(a.r, b.r), Half(a.g, b.g),
          Half(a.b, b.b), Half(a.a, b.a), Half(a.u, b.u), Half(a.v, b.v)};
}

}  // namespace

std::array<std::uint32_t, 3> TriangleIndices(gfx::Primitive kind, std::uint32_t triangle) {
  if (kind == gfx::Primitive::TriangleFan) return {0, triangle + 1, triangle + 2};
  return {triangle, triangle + 1, triangle + 2};
}

bool IsInDepthRange(const ClipVertex& v) { return v.z >= 0.0f && v.z <= 1.0f; }

namespace {

// One bit a plane of kPlanes, set where the (finite) vertex lies beyond it. Compared directly, as a
// distance of at least 0 means the coordinate is on the bound's inner side or on it.
unsigned OutsideBits(const ClipVertex& v) {
  return (v.z >= 0.0f ? 0u : 1u) | (v.z <= 1.0f ? 0u : 2u) | (v.x >= -kGuardBand ? 0u : 4u) |
         (v.x <= kGuardBand ? 0u : 8u) | (v.y >= -kGuardBand ? 0u : 16u) | (v.y <= kGuardBand ? 0u : 32u);
}

double TwicePixelArea(const Triangle& t, float halfWidth, float halfHeight) {
  const double ax = (t[1].x - t[0].x) * halfWidth;
  const double ay = (t[1].y - t[0].y) * halfHeight;
  const double bx = (t[2].x - t[0].x) * halfWidth;
  const double by = (t[2].y - t[0].y) * halfHeight;
  return std::fabs(ax * by - ay * bx);
}

}  // namespace

void SplitForRasteriser(std::vector<Triangle>& triangles, float targetWidth, float targetHeight, int textureSize) {
  if (textureSize <= 0) return;
  const double limit = kMaxTexelArea / textureSize;
  // One depth for the whole primitive: neighbours split alike, so no edge gets a vertex on one side
  // only (a T-junction the rasteriser would show as a crack).
  int levels = 0;
  for (const Triangle& t : triangles) {
    double area = TwicePixelArea(t, targetWidth * 0.5f, targetHeight * 0.5f);
    int needed = 0;
    for (; area >= limit && needed < kMaxSplitLevels; area /= 4.0) ++needed;
    levels = std::max(levels, needed);
  }
  for (int level = 0; level < levels; ++level) {
    std::vector<Triangle> finer;
    finer.reserve(triangles.size() * 4);
    for (const Triangle& t : triangles) {
      const ClipVertex m01 = Midpoint(t[0], t[1]);
      const ClipVertex m12 = Midpoint(t[1], t[2]);
      const ClipVertex m20 = Midpoint(t[2], t[0]);
      finer.push_back({t[0], m01, m20});
      finer.push_back({m01, t[1], m12});
      finer.push_back({m20, m12, t[2]});
      finer.push_back({m01, m12, m20});
    }
    triangles.swap(finer);
  }
}

void ClipTriangle(const Triangle& triangle, std::vector<Triangle>& out) {
  for (const ClipVertex& v : triangle) {
    if (!IsFinite(v)) return;
  }
  const unsigned outside[3] = {OutsideBits(triangle[0]), OutsideBits(triangle[1]), OutsideBits(triangle[2])};
  if ((outside[0] | outside[1] | outside[2]) == 0) {
    out.push_back(triangle);
    return;
  }
  // Every corner beyond one plane: clipping would leave nothing, since each cut point lies between
  // corners that are all beyond it. Most of the field is off a player view, so this is the common case.
  if ((outside[0] & outside[1] & outside[2]) != 0) return;
  // Kept from call to call, so cutting a triangle allocates nothing once they have grown.
  thread_local std::vector<ClipVertex> polygon;
  thread_local std::vector<ClipVertex> clipped;
  polygon.assign(triangle.begin(), triangle.end());
  for (const ClipPlane& plane : kPlanes) {
    ClipPolygon(polygon, plane, clipped);
    polygon.swap(clipped);
    if (polygon.size() < 3) return;
  }
  for (const ClipVertex& v : polygon) {
    GB_CHECK(OutsideBits(v) == 0, "a clipped triangle reaches past the guard band or the depth range");
  }
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) out.push_back({polygon[0], polygon[i], polygon[i + 1]});
}

}  // namespace platform
