// Uploading a decoded picture, with its own alpha and linear filtering, or sharing its CPU form.
#include "platform/sdl/sdl_texture.h"

#include <utility>

#include "platform/sdl/sdl_target.h"

namespace platform {

gfx::Ref<SdlTexture> SdlTexture::Create(SDL_Renderer* renderer, const std::shared_ptr<const CpuPicture>& picture) {
  if (renderer == nullptr || !picture || picture->Width() <= 0 || picture->Height() <= 0) return nullptr;
  if (IsSoftwareRenderer(renderer)) {
    // SDL never draws this picture: making its SDL texture would only cost time and memory.
    return gfx::Ref<SdlTexture>(new SdlTexture(nullptr, picture->Width(), picture->Height(), picture));
  }
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, picture->Width(), picture->Height());
  if (texture == nullptr) return nullptr;
  if (SDL_UpdateTexture(texture, nullptr, picture->Texels().data(), picture->Width() * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return gfx::Ref<SdlTexture>(new SdlTexture(texture, picture->Width(), picture->Height(), nullptr));
}

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<const CpuPicture> picture)
    : texture_(texture), width_(width), height_(height), picture_(std::move(picture)) {}

SdlTexture::~SdlTexture() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

}  // namespace platform
