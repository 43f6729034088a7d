// Uploading a decoded picture, with its own alpha and linear filtering.
#include "platform/sdl_texture.h"

namespace platform {

SdlTexture* SdlTexture::Create(SDL_Renderer* renderer, const RgbaImage& image) {
  if (renderer == nullptr || image.width <= 0 || image.height <= 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (texture == nullptr) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return new SdlTexture(texture, image.width, image.height);
}

SdlTexture::~SdlTexture() { SDL_DestroyTexture(texture_); }

}  // namespace platform
