// Turns the device's primitives into clipped triangles in normalised device coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

// A vertex after the transforms: position in normalised device coordinates (x, y in -1 … 1 fill the
// target, +y up), colour channels 0 … 255, texture coordinates.
struct ClipVertex {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
  float u = 0.0f;
  float v = 0.0f;
};

using Triangle = std::array<ClipVertex, 3>;

// The vertex count a primitive of this type and count reads; 0 for a type we do not draw.
std::uint32_t VertexCountOf(std::uint32_t primitiveType, std::uint32_t primitiveCount);

// Fans share vertex 0, strips each run of three; the winding is not kept (nothing is culled).
std::vector<std::array<std::uint32_t, 3>> TriangleIndices(std::uint32_t primitiveType,
                                                          std::uint32_t primitiveCount);

// Keeps the part with 0 <= z <= 1 (the depth range) and within a wide guard band around the target,
// so no rasteriser ever sees coordinates far outside it. The pieces are appended as triangles; a
// triangle with a position that is not a finite number is dropped.
void ClipTriangle(const Triangle& triangle, std::vector<Triangle>& out);

// Inside the depth range and the guard band.
bool IsDrawablePoint(const ClipVertex& v);

}  // namespace platform
