// A decoded picture: 8-bit RGBA, rows from top to bottom.
#pragma once

#include <cstdint>
#include <vector>

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4 bytes
};
