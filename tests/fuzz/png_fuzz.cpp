// Fuzz target: our PNG decoder must refuse any byte string safely, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/png/png_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RgbaImage image;
  std::string error;
  if (platform::DecodePngBytes(data, size, image, error)) {
    // A decoded picture must hold exactly its pixels.
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) __builtin_trap();
  }
  return 0;
}
