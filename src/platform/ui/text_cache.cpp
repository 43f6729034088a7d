// Text rasterised with SDL2_ttf into cached textures.
#include "platform/ui/text_cache.h"

#include <SDL_ttf.h>

#include <cmath>

namespace ui {
namespace {

// The labels of the game's dialogs fit many times over; a score that keeps changing does not pile up.
constexpr std::size_t kMaxImages = 256;

// SDL_Color has no ordering, so the map key holds it as one integer: {0, 120, 215, 255} becomes
// 0x0078D7FF.
Uint32 Pack(SDL_Color c) {
  return (Uint32{c.r} << 24) | (Uint32{c.g} << 16) | (Uint32{c.b} << 8) | Uint32{c.a};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, TTF_Font* font) : renderer_(renderer), font_(font) {}

TextCache::~TextCache() { Clear(); }

TextImage TextCache::Get(std::string_view text, SDL_Color color, int wrapWidth, bool centred) {
  if (text.empty() || font_ == nullptr) return {};
  // The key holds what shapes the picture except the font size, which is why Rescaled has to empty
  // the cache.
  Key key{std::string(text), Pack(color), wrapWidth, centred};
  const auto found = images_.find(key);
  if (found != images_.end()) return found->second;
  // Drops everything instead of single entries, so textures handed out earlier die here. With 256
  // images held, the next new text leaves just itself.
  if (images_.size() >= kMaxImages) Clear();
  const TextImage image = Render(std::get<0>(key), color, wrapWidth, centred);
  // A failed render is stored too and is not tried again until the cache is emptied.
  images_.emplace(std::move(key), image);
  return image;
}

SDL_Point TextCache::Measure(std::string_view text) const {
  // The height is set first, so that empty text still measures one line high.
  SDL_Point size{0, font_ != nullptr ? TTF_FontHeight(font_) : 0};
  if (font_ != nullptr && !text.empty()) TTF_SizeUTF8(font_, std::string(text).c_str(), &size.x, &size.y);
  if (scale_ == 1.0f) return size;
  // The font is at the scaled size, so 45 pixels at scale 1.5 come back as 30.
  const auto laidOut = [this](int length) { return static_cast<int>(std::lround(length / scale_)); };
  return {laidOut(size.x), laidOut(size.y)};
}

void TextCache::Rescaled(float scale) {
  Clear();
  scale_ = scale;
}

TextImage TextCache::Render(const std::string& text, SDL_Color color, int wrapWidth, bool centred) const {
  // The alignment is state kept in the font, so it is set again before each render.
  TTF_SetFontWrappedAlign(font_, centred ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* surface = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), color, wrapWidth)
                                       : TTF_RenderUTF8_Blended(font_, text.c_str(), color);
  if (surface == nullptr) return {};
  TextImage image{SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (image.texture != nullptr) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  return image;
}

// The textures belong to renderer_, so the cache must be destroyed before the renderer is.
void TextCache::Clear() {
  for (auto& entry : images_) {
    if (entry.second.texture != nullptr) SDL_DestroyTexture(entry.second.texture);
  }
  images_.clear();
}

}  // namespace ui
