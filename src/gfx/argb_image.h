// A decoded picture in the form the devices draw from: one ARGB8888 value a texel (alpha in the top
// byte), rows top first.
#pragma once

#include <cstdint>
#include <vector>

struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> texels;
};
