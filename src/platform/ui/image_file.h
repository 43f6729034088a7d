// Picture resources: a PNG file decoded into an SDL surface.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace ui {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Null when the file is missing or not a PNG we can decode.
SurfacePtr LoadImageSurface(const std::string& path);
// The picture resource with this id, through the installed resource set.
SurfacePtr LoadImageResource(unsigned id);

}  // namespace ui
