// Uploading a decoded picture, with its own alpha and linear filtering.
#include "platform/sdl_texture.h"

#include <atomic>
#include <utility>

#include "platform/sdl_target.h"

namespace platform {
namespace {

// The texels as ARGB8888, with the AND and the OR of them all: every alpha is 255 if the AND's is,
// and 0 if the OR's is.
std::vector<std::uint32_t> ToArgb(const RgbaImage& image, std::uint32_t& all, std::uint32_t& any) {
  std::vector<std::uint32_t> texels(image.pixels.size() / 4);
  // The AND starts with all bits set and the OR with none, so the first texel decides both.
  all = 0xFFFFFFFFu;
  any = 0;
  for (std::size_t i = 0; i < texels.size(); ++i) {
    const std::uint8_t* p = &image.pixels[i * 4];
    // Each byte is widened before its shift, as 255 << 24 does not fit a signed int. Bytes 11 22
    // 33 FF (hex) become 0xFF112233.
    const std::uint32_t texel = std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    texels[i] = texel;
    all &= texel;
    any |= texel;
  }
  return texels;
}

}  // namespace

SdlTexture* SdlTexture::Create(SDL_Renderer* renderer, const RgbaImage& image) {
  if (renderer == nullptr || image.width <= 0 || image.height <= 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (texture == nullptr) return nullptr;
  // SDL reads height rows of width * 4 bytes, so the image must hold that many. On failure no
  // SdlTexture owns the handle yet, so it is destroyed here.
  if (SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // Other renderers keep no texels, and both coverage flags stay false, which here means not
  // worked out.
  if (!IsSoftwareRenderer(renderer)) return new SdlTexture(texture, image.width, image.height, {}, {false, false});
  std::uint32_t all = 0;
  std::uint32_t any = 0;
  std::vector<std::uint32_t> texels = ToArgb(image, all, any);
  // Alphas 0 and 255 give an AND of 0 and an OR of 255, so the picture is neither invisible nor
  // opaque.
  return new SdlTexture(texture, image.width, image.height, std::move(texels), {any >> 24 == 0, all >> 24 == 255});
}

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::vector<std::uint32_t> texels,
                       Coverage coverage)
    : texture_(texture),
      width_(width),
      height_(height),
      texels_(std::move(texels)),
      invisible_(coverage.invisible),
      opaque_(coverage.opaque),
      serial_(NextSerial()) {
  // Runs are worked out only for pictures of mixed coverage. This reads the member texels_, since
  // the parameter has been moved from.
  if (!texels_.empty() && !opaque_ && !invisible_) runs_ = VisibleRuns(texels_.data(), width_, height_);
}

std::uint64_t SdlTexture::NextSerial() {
  // Counting starts at 1, and the atomic increment keeps serials distinct even across threads.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

SdlTexture::~SdlTexture() { SDL_DestroyTexture(texture_); }

}  // namespace platform
