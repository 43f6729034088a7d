// Rendered text kept as textures of one renderer, so that a label is rasterised once, not every frame.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace ui {

struct TextImage {
  SDL_Texture* texture = nullptr;  // null for empty text or when rendering failed
  int width = 0;
  int height = 0;
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, TTF_Font* font);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // wrapWidth 0: one line. The texture stays valid until the next call. Sizes in the render target's
  // pixels: the font is at the window's scaled size.
  TextImage Get(std::string_view text, SDL_Color color, int wrapWidth, bool centred);
  // Width and height of one line of text in the window's laid-out pixels.
  SDL_Point Measure(std::string_view text) const;
  TTF_Font* Font() const { return font_; }
  // The font has been resized for a window shown this many times its laid-out size: what was
  // rendered at the old size goes.
  void Rescaled(float scale);

 private:
  using Key = std::tuple<std::string, Uint32, int, bool>;
  TextImage Render(const std::string& text, SDL_Color color, int wrapWidth, bool centred) const;
  void Clear();

  SDL_Renderer* renderer_;
  TTF_Font* font_;
  std::map<Key, TextImage> images_;
  float scale_ = 1.0f;
};

}  // namespace ui
