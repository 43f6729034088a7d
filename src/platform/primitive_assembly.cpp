// Fans and strips to triangles, and polygon clipping against the depth range and the guard band.
#include "platform/primitive_assembly.h"

#include <cmath>

#include "render/device.h"

namespace platform {
namespace {

// Half-widths of the target in device coordinates that geometry may reach before it is cut: a little
// over 1, so the cut edges fall just outside the target and the rasteriser's own clipping tidies up.
constexpr float kGuardBand = 1.01f;
// Twice the pixel area times the texture size, kept four times below where the rasteriser overflows.
constexpr double kMaxTexelArea = 134217728.0;  // 2^27

// A clipping plane: distance(v) >= 0 is inside.
using PlaneDistance = float (*)(const ClipVertex&);

// Depth 0 to 1 first, then the guard band on each side. A vertex at x = 1.5 is at distance 1.01 -
// 1.5 = -0.49 from the right-hand plane, so it is outside.
const PlaneDistance kPlanes[] = {
    [](const ClipVertex& v) { return v.z; },
    [](const ClipVertex& v) { return 1.0f - v.z; },
    [](const ClipVertex& v) { return kGuardBand + v.x; },
    [](const ClipVertex& v) { return kGuardBand - v.x; },
    [](const ClipVertex& v) { return kGuardBand + v.y; },
    [](const ClipVertex& v) { return kGuardBand - v.y; },
};

bool IsFinite(const ClipVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Colour, alpha and texture coordinates are blended by the same t as the position, so a cut or
// split leaves the shading along the edge unchanged.
ClipVertex Between(const ClipVertex& a, const ClipVertex& b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t), Mix(a.r, b.r, t), Mix(a.g, b.g, t),
          Mix(a.b, b.b, t), Mix(a.a, b.a, t), Mix(a.u, b.u, t), Mix(a.v, b.v, t)};
}

// One Sutherland-Hodgman step.
std::vector<ClipVertex> ClipPolygon(const std::vector<ClipVertex>& polygon, PlaneDistance distance) {
  std::vector<ClipVertex> out;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const ClipVertex& from = polygon[i];
    // The remainder closes the polygon: the last corner's edge leads back to the first.
    const ClipVertex& to = polygon[(i + 1) % polygon.size()];
    const float dFrom = distance(from);
    const float dTo = distance(to);
    if (dFrom >= 0.0f) out.push_back(from);
    // The signs differ here, so the divisor cannot be zero. From x = 0.5 to x = 1.5 against the
    // right-hand plane the distances are 0.51 and -0.49, t is 0.51 and the new corner lies at x =
    // 1.01. A corner exactly on the plane can come out twice, which only yields a triangle without
    // area.
    if ((dFrom >= 0.0f) != (dTo >= 0.0f)) out.push_back(Between(from, to, dFrom / (dFrom - dTo)));
  }
  return out;
}

}  // namespace

// A strip or fan of 5 triangles takes 7 vertices, but one of none takes 0, not 2. Types not
// handled here give 0.
std::uint32_t VertexCountOf(std::uint32_t primitiveType, std::uint32_t primitiveCount) {
  switch (primitiveType) {
    case gfx::kPointList: return primitiveCount;
    case gfx::kTriangleStrip:
    case gfx::kTriangleFan: return primitiveCount == 0 ? 0 : primitiveCount + 2;
    default: return 0;
  }
}

// Two triangles give {0,1,2} and {0,2,3} as a fan, {0,1,2} and {1,2,3} as a strip. Strip indices
// are not reordered, so the winding alternates. Other types give an empty list.
std::vector<std::array<std::uint32_t, 3>> TriangleIndices(std::uint32_t primitiveType,
                                                          std::uint32_t primitiveCount) {
  std::vector<std::array<std::uint32_t, 3>> out;
  for (std::uint32_t i = 0; i < primitiveCount; ++i) {
    if (primitiveType == gfx::kTriangleFan) out.push_back({0, i + 1, i + 2});
    if (primitiveType == gfx::kTriangleStrip) out.push_back({i, i + 1, i + 2});
  }
  return out;
}

bool IsInDepthRange(const ClipVertex& v) { return v.z >= 0.0f && v.z <= 1.0f; }

namespace {

bool IsInside(const ClipVertex& v) {
  for (PlaneDistance distance : kPlanes) {
    // Written as a negation so that a NaN distance counts as outside.
    if (!(distance(v) >= 0.0f)) return false;
  }
  return true;
}

// Device coordinates span 2 units across the target, hence the half sizes. On a 200 by 100 target
// the corners (-1,-1), (1,-1) and (-1,1) give 200 * 100 = 20000, twice the area of 10000 pixels.
// The absolute value makes the winding irrelevant.
double TwicePixelArea(const Triangle& t, float halfWidth, float halfHeight) {
  const double ax = (t[1].x - t[0].x) * halfWidth;
  const double ay = (t[1].y - t[0].y) * halfHeight;
  const double bx = (t[2].x - t[0].x) * halfWidth;
  const double by = (t[2].y - t[0].y) * halfHeight;
  return std::fabs(ax * by - ay * bx);
}

}  // namespace

// Cuts triangles into quarters until each is below the limit. Vertices must be finite, as those
// from ClipTriangle are, because a NaN area never passes the test.
void SplitForRasteriser(std::vector<Triangle>& triangles, float targetWidth, float targetHeight, int textureSize) {
  if (textureSize <= 0) return;
  // With a texture size of 256 the limit is 524288. Half of a 1024 by 1024 target measures
  // 1048576, so it is split once, into four of 262144.
  const double limit = kMaxTexelArea / textureSize;
  std::vector<Triangle> pending;
  pending.swap(triangles);
  while (!pending.empty()) {
    const Triangle t = pending.back();
    pending.pop_back();
    if (TwicePixelArea(t, targetWidth * 0.5f, targetHeight * 0.5f) < limit) {
      triangles.push_back(t);
      continue;
    }
    // Joining the edge midpoints gives three corner triangles and a middle one, each with a
    // quarter of the area, so the loop comes to an end.
    const ClipVertex m01 = Between(t[0], t[1], 0.5f);
    const ClipVertex m12 = Between(t[1], t[2], 0.5f);
    const ClipVertex m20 = Between(t[2], t[0], 0.5f);
    pending.push_back({t[0], m01, m20});
    pending.push_back({m01, t[1], m12});
    pending.push_back({m20, m12, t[2]});
    pending.push_back({m01, m12, m20});
  }
}

void ClipTriangle(const Triangle& triangle, std::vector<Triangle>& out) {
  for (const ClipVertex& v : triangle) {
    if (!IsFinite(v)) return;
  }
  // The common case skips the clipping and passes the vertices on untouched.
  if (IsInside(triangle[0]) && IsInside(triangle[1]) && IsInside(triangle[2])) {
    out.push_back(triangle);
    return;
  }
  std::vector<ClipVertex> polygon(triangle.begin(), triangle.end());
  for (PlaneDistance distance : kPlanes) {
    polygon = ClipPolygon(polygon, distance);
    // Fewer than three corners means nothing is left inside this plane, so the triangle vanishes.
    if (polygon.size() < 3) return;
  }
  // Clipping keeps the polygon convex, so a fan from its first corner covers it: five corners give
  // three triangles.
  for (std::size_t i = 1; i + 1 < polygon.size(); ++i) out.push_back({polygon[0], polygon[i], polygon[i + 1]});
}

}  // namespace platform
