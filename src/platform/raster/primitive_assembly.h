// Turns the device's primitives into clipped triangles in normalised device coordinates.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/device.h"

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

// The vertices of a fan's or a strip's triangle number `triangle`: fans share vertex 0, strips take
// each run of three; the winding is not kept (nothing is culled).
std::array<std::uint32_t, 3> TriangleIndices(gfx::Primitive kind, std::uint32_t triangle);

// Keeps the part with 0 <= z <= 1 (the depth range) and on the target (with a thin guard band), so
// no rasteriser ever sees coordinates far outside it. The pieces are appended as triangles; a
// triangle with a position that is not a finite number is dropped.
void ClipTriangle(const Triangle& triangle, std::vector<Triangle>& out);

bool IsInDepthRange(const ClipVertex& v);

// SDL's software rasteriser interpolates texel positions in 32-bit integers and overflows (reading far
// outside the texture) once twice a triangle's pixel area times the texture's size nears 2^29. Splits
// the triangles at their edge midpoints until each is well below that. The split is exact: positions,
// colours and texture coordinates are linear across a triangle either way.
void SplitForRasteriser(std::vector<Triangle>& triangles, float targetWidth, float targetHeight, int textureSize);

}  // namespace platform
