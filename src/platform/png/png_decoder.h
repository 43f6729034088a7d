// PNG files to 8-bit RGBA with libpng: every colour type, bit depth and interlace expanded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gfx/rgba_image.h"

namespace platform {

// Pictures wider or taller than this are refused before any pixel memory is taken.
constexpr int kMaxPngDimension = 8192;

// On failure out is left empty and error says why; nothing is thrown and nothing leaks.
bool DecodePngBytes(const std::uint8_t* data, std::size_t size, RgbaImage& out, std::string& error);
bool DecodePngFile(const std::string& path, RgbaImage& out, std::string& error);

}  // namespace platform
