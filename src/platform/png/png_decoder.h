// PNG files to 8-bit RGBA or to ARGB8888 texels with libpng: every colour type, bit depth and
// interlace expanded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/argb_image.h"
#include "gfx/rgba_image.h"

namespace platform {

// Pictures wider or taller than this are refused before any pixel memory is taken.
constexpr int kMaxPngDimension = 8192;

// On failure out is left empty and error says why; nothing is thrown and nothing leaks. Either form
// holds the very same channels; the texels are decoded straight into their order, with no copy.
bool DecodePngBytes(const std::uint8_t* data, std::size_t size, RgbaImage& out, std::string& error);
bool DecodePngBytes(const std::uint8_t* data, std::size_t size, ArgbImage& out, std::string& error);
bool DecodePngFile(const std::string& path, RgbaImage& out, std::string& error);
bool DecodePngFile(const std::string& path, ArgbImage& out, std::string& error);

}  // namespace platform
