// Decoding picture files for the window layer.
#include "platform/ui/image_file.h"

#include <cstring>

#include "platform/png/png_decoder.h"
#include "platform/ui/resource_set.h"

namespace ui {

// Turns a picture file into an SDL surface that the caller owns: the PNG is decoded into RGBA
// pixels, which are then copied into a new surface. A resource id takes the same path once the
// current resource set has given its file name. A failure at any step gives null.
SurfacePtr LoadImageSurface(const std::string& path) {
  RgbaImage image;
  std::string error;
  if (!platform::DecodePngFile(path, image, error)) return nullptr;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  const auto* source = image.pixels.data();
  auto* target = static_cast<std::uint8_t*>(surface->pixels);
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    // Copied row by row because SDL chooses the surface's pitch, which may be larger than width *
    // 4; one copy of the whole block would then slant the picture.
    std::memcpy(target + static_cast<std::size_t>(y) * surface->pitch, source + y * rowBytes, rowBytes);
  }
  return surface;
}

SurfacePtr LoadImageResource(unsigned id) {
  const std::string* path = ResourceSet::Current().FindImagePath(id);
  return path != nullptr ? LoadImageSurface(*path) : nullptr;
}

}  // namespace ui
