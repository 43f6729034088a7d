// Uploading a decoded picture, with its own alpha and linear filtering.
#include "platform/sdl_texture.h"

#include <atomic>
#include <cstring>

#include "platform/sdl_target.h"

namespace platform {
namespace {

std::vector<std::uint32_t> ToArgb(const RgbaImage& image) {
  std::vector<std::uint32_t> texels(image.pixels.size() / 4);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    const std::uint8_t* p = &image.pixels[i * 4];
    texels[i] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
  }
  return texels;
}

}  // namespace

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
  std::vector<std::uint32_t> texels;
  if (IsSoftwareRenderer(renderer)) texels = ToArgb(image);
  return new SdlTexture(texture, image.width, image.height, std::move(texels), CoverageOf(image));
}

// Whole texels are combined at a time (bit by bit, so in any byte order): the alpha byte of the AND
// of all of them is 255 only if every alpha is, that of the OR is 0 only if every alpha is.
SdlTexture::Coverage SdlTexture::CoverageOf(const RgbaImage& image) {
  std::uint32_t all = 0xFFFFFFFFu;
  std::uint32_t any = 0;
  for (std::size_t i = 0; i + 4 <= image.pixels.size(); i += 4) {
    std::uint32_t texel;
    std::memcpy(&texel, &image.pixels[i], sizeof texel);
    all &= texel;
    any |= texel;
  }
  std::uint8_t allBytes[4];
  std::uint8_t anyBytes[4];
  std::memcpy(allBytes, &all, sizeof all);
  std::memcpy(anyBytes, &any, sizeof any);
  return {anyBytes[3] == 0, allBytes[3] == 255};
}

std::uint64_t SdlTexture::NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

SdlTexture::~SdlTexture() { SDL_DestroyTexture(texture_); }

}  // namespace platform
