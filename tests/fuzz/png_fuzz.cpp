// Fuzz target: our PNG decoder must refuse any byte string safely, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/png/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RgbaImage image;
  std::string error;
  const bool decoded = platform::DecodePngBytes(data, size, image, error);
  if (decoded) {
    // A decoded picture must hold exactly its pixels.
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) __builtin_trap();
  }
  // The texels the devices draw from: the same verdict, the same size, the same channels.
  ArgbImage texels;
  if (platform::DecodePngBytes(data, size, texels, error) != decoded) __builtin_trap();
  if (decoded) {
    if (texels.width != image.width || texels.height != image.height || texels.texels.size() * 4 != image.pixels.size()) {
      __builtin_trap();
    }
    for (std::size_t i = 0; i < texels.texels.size(); ++i) {
      const std::uint8_t* p = &image.pixels[i * 4];
      const std::uint32_t argb = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
      if (texels.texels[i] != argb) __builtin_trap();
    }
  }
  return 0;
}
