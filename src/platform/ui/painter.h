// Drawing into one window: its client coordinates, clipped to what of it is visible.
#pragma once

#include <SDL.h>

#include <string_view>

#include "base/native_window.h"
#include "platform/ui/scaling.h"

namespace ui {

class TextCache;

// Text layout flags, by their classic values.
constexpr unsigned kDtLeft = 0x0;
constexpr unsigned kDtCenter = 0x1;
constexpr unsigned kDtVCenter = 0x4;
constexpr unsigned kDtWordBreak = 0x10;
constexpr unsigned kDtSingleLine = 0x20;

enum class Edge {
  kSunken,       // the 2-pixel client edge
  kSunkenThin,   // the 1-pixel static edge
  kRaised,       // a push button at rest
  kPressed,      // a push button held down
  kEtched,       // a group box frame
};

// Coordinates are the window's laid-out pixels; the scaling puts them on the render target, which is
// the identity unless the top-level window is shown larger or smaller than it was laid out.
class Painter {
 public:
  // originX/Y: where the window's client origin lies in the top-level window, in laid-out pixels;
  // clip: what the painter may touch, in the render target's pixels.
  Painter(SDL_Renderer* renderer, TextCache* text, int originX, int originY, const SDL_Rect& clip,
          const Scaling& scaling = Scaling());

  void FillRect(const gfx::PixelRect& rect, SDL_Color color);
  void FrameRect(const gfx::PixelRect& rect, SDL_Color color);
  void DrawLine(int x0, int y0, int x1, int y1, SDL_Color color);
  void DrawEdge(const gfx::PixelRect& rect, Edge edge);
  void DrawFocusRect(const gfx::PixelRect& rect);
  // Draws the texture stretched to rect; one of the size rect is shown at is copied as it is.
  void DrawTexture(SDL_Texture* texture, const gfx::PixelRect& rect);
  // background null: transparent; else the text's own box is filled first.
  void DrawText(std::string_view text, const gfx::PixelRect& rect, unsigned format, SDL_Color color,
                const SDL_Color* background = nullptr);
  SDL_Point MeasureText(std::string_view text) const;
  // Height of text wrapped at width.
  int WrappedHeight(std::string_view text, int width, bool centred) const;

  SDL_Renderer* Renderer() const { return renderer_; }
  const SDL_Rect& Clip() const { return clip_; }
  // Puts the target and clip back after someone else drew into the renderer meanwhile.
  void Restore();

 private:
  SDL_Rect ToTarget(const gfx::PixelRect& rect) const;
  void SetColor(SDL_Color color);
  void FillTarget(const SDL_Rect& target, SDL_Color color);
  // One laid-out pixel, as large as the scaling makes it.
  void FillPixel(int x, int y, SDL_Color color);
  void DrawScaledLine(int x0, int y0, int x1, int y1, SDL_Color color);

  SDL_Renderer* renderer_;
  TextCache* text_;
  int originX_;
  int originY_;
  SDL_Rect clip_;
  Scaling scaling_;
};

}  // namespace ui
