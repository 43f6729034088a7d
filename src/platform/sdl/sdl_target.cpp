// Render-target switching and read-back.
#include "platform/sdl/sdl_target.h"

#include <cstddef>
#include <utility>

namespace platform {

// Switches a renderer's target for the length of a scope and reads pixels back through such a
// scope. The old target is fetched in the initialiser list, before the body switches, so nested
// scopes unwind correctly in reverse order.
TargetScope::TargetScope(SDL_Renderer* renderer, SDL_Texture* target)
    : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
  SDL_SetRenderTarget(renderer_, target);
}

TargetScope::~TargetScope() { SDL_SetRenderTarget(renderer_, previous_); }

bool IsSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool ReadTargetPixels(SDL_Renderer* renderer, SDL_Texture* target, int width, int height, RgbaImage& out) {
  if (renderer == nullptr || width <= 0 || height <= 0) return false;
  RgbaImage picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // SDL reads from the current target, so the switch must come before the read; every return below
  // restores the old one.
  const TargetScope scope(renderer, target);
  const SDL_Rect area{0, 0, width, height};
  if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), width * 4) != 0) {
    return false;
  }
  // RGBA32 is a byte order, so alpha is at 3, 7, 11 and so on.
  for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = SDL_ALPHA_OPAQUE;
  // out changes only on success.
  out = std::move(picture);
  return true;
}

}  // namespace platform
