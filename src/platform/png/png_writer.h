// RGBA pictures to PNG files with libpng (frame captures, test pictures).
#pragma once

#include <string>

#include "gfx/rgba_image.h"

namespace platform {

// Writes an 8-bit RGBA PNG; false with a reason when the picture is malformed or the file cannot be
// written (a partly written file is removed).
bool WritePngFile(const std::string& path, const RgbaImage& image, std::string& error);

}  // namespace platform
