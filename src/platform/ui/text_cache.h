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

  // wrapWidth 0: one line. The texture stays valid until the next call.
  TextImage Get(std::string_view text, SDL_Color color, int wrapWidth, bool centred);
  // Width and height of one line of text.
  SDL_Point Measure(std::string_view text) const;
  TTF_Font* Font() const { return font_; }

 private:
  using Key = std::tuple<std::string, Uint32, int, bool>;
  TextImage Render(const std::string& text, SDL_Color color, int wrapWidth, bool centred) const;
  void Clear();

  SDL_Renderer* renderer_;
  TTF_Font* font_;
  std::map<Key, TextImage> images_;
};

}  // namespace ui
