// Vertex colour packing by truncation.
#include "scene/vertex_color.h"

#include <cstdint>

namespace {

std::uint32_t ColourByte(float component) {
  const double scaled = static_cast<double>(component) * 255.0;
  // Outside the int range (or NaN) the conversion itself would be undefined; such a colour is black.
  if (!(scaled > -2147483648.0 && scaled < 2147483648.0)) return 0;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled)) & 0xFFu;
}

}  // namespace

gfx::Color PackVertexColor(const float color[4]) {
  return (ColourByte(color[0]) << 16) | (ColourByte(color[1]) << 8) | ColourByte(color[2]);
}
