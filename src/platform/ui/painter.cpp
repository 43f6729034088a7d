// Filled rectangles, lines, bevels and text on the top-level window's renderer.
#include "platform/ui/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ui/text_cache.h"
#include "platform/ui/theme.h"

namespace ui {
namespace {

// Draws shapes, textures and text by shifting client coordinates by the window's origin and
// mapping them through the scaling onto the render target. At identity scaling, outlines, lines
// and focus dots go to SDL's own line and point calls; at other scalings they are built from
// filled rectangles. Constructing a painter sets the target, clip and blend mode on the shared
// renderer, and the drawing methods rely on that state without setting it again. Code that changes
// it in between has to be followed by Restore.
struct Bevel {
  SDL_Color outerTopLeft;
  SDL_Color outerBottomRight;
  SDL_Color innerTopLeft;
  SDL_Color innerBottomRight;
};

gfx::PixelRect Inset(const gfx::PixelRect& r, int by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer, TextCache* text, int originX, int originY, const SDL_Rect& clip,
                 const Scaling& scaling)
    : renderer_(renderer), text_(text), originX_(originX), originY_(originY), clip_(clip), scaling_(scaling) {
  Restore();
}

// The clip is set after the target because SDL switches clip rectangles along with the target.
// With blending off, fills overwrite what is there instead of mixing with it.
void Painter::Restore() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, &clip_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

// PixelRect holds edges while SDL_Rect holds a size: with origin (10, 20), {2, 3, 12, 8} enters
// the scaling as x 12, y 23, width 10, height 5.
SDL_Rect Painter::ToTarget(const gfx::PixelRect& rect) const {
  return scaling_.Rect({rect.left + originX_, rect.top + originY_, rect.Width(), rect.Height()});
}

void Painter::SetColor(SDL_Color color) { SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a); }

void Painter::FillTarget(const SDL_Rect& target, SDL_Color color) {
  SetColor(color);
  SDL_RenderFillRect(renderer_, &target);
}

void Painter::FillPixel(int x, int y, SDL_Color color) { FillTarget(ToTarget({x, y, x + 1, y + 1}), color); }

void Painter::FillRect(const gfx::PixelRect& rect, SDL_Color color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  FillTarget(ToTarget(rect), color);
}

void Painter::FrameRect(const gfx::PixelRect& rect, SDL_Color color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  if (!scaling_.IsIdentity()) {
    // Four sides one laid-out pixel thick, each as thick as the scaling makes it.
    FillRect({rect.left, rect.top, rect.right, rect.top + 1}, color);
    FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
    FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
    FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, color);
    return;
  }
  const SDL_Rect target = ToTarget(rect);
  SetColor(color);
  SDL_RenderDrawRect(renderer_, &target);
}

void Painter::DrawLine(int x0, int y0, int x1, int y1, SDL_Color color) {
  if (!scaling_.IsIdentity()) {
    DrawScaledLine(x0, y0, x1, y1, color);
    return;
  }
  SetColor(color);
  SDL_RenderDrawLine(renderer_, x0 + originX_, y0 + originY_, x1 + originX_, y1 + originY_);
}

// The same laid-out pixels as the line at its own size, each drawn as large as the scaling makes it:
// rows and columns as one rectangle, slants pixel by pixel.
void Painter::DrawScaledLine(int x0, int y0, int x1, int y1, SDL_Color color) {
  if (x0 == x1 || y0 == y1) {
    // Both end points belong to the line while a rectangle's right and bottom edges do not, hence
    // the + 1: (5, 2) to (1, 2) fills {1, 2, 6, 3}, five pixels.
    FillRect({std::min(x0, x1), std::min(y0, y1), std::max(x0, x1) + 1, std::max(y0, y1) + 1}, color);
    return;
  }
  const int dx = std::abs(x1 - x0);
  const int dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1;
  const int stepY = y0 < y1 ? 1 : -1;
  // Bresenham's algorithm with dy kept negative, so one error term serves every slope and
  // direction. From (0, 0) to (3, 1) the error starts at 2 and the pixels are (0, 0), (1, 0), (2,
  // 1), (3, 1).
  int error = dx + dy;
  for (int x = x0, y = y0;;) {
    FillPixel(x, y, color);
    if (x == x1 && y == y1) return;
    // Taken once before either step, so that both tests see the same error; a diagonal move passes
    // both.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

void Painter::DrawEdge(const gfx::PixelRect& rect, Edge edge) {
  using namespace theme;
  // The order of the lines settles the shared corners: the right and bottom sides come last, so
  // the top-right and bottom-left pixels take the bottomRight colour.
  const auto bevel = [&](const gfx::PixelRect& r, SDL_Color topLeft, SDL_Color bottomRight) {
    DrawLine(r.left, r.bottom - 1, r.left, r.top, topLeft);
    DrawLine(r.left, r.top, r.right - 1, r.top, topLeft);
    DrawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
    DrawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, bottomRight);
  };
  // Filled only by the styles with two nested bevels, outer pair of colours first; the other
  // styles draw for themselves and return.
  Bevel b{};
  switch (edge) {
    case Edge::kSunken: b = {kShadow, kHighlight, kDarkShadow, kLight}; break;
    case Edge::kSunkenThin: bevel(rect, kShadow, kHighlight); return;
    case Edge::kRaised: b = {kHighlight, kDarkShadow, kLight, kShadow}; break;
    case Edge::kPressed: b = {kDarkShadow, kHighlight, kShadow, kLight}; break;
    case Edge::kEtched:
      bevel(rect, kShadow, kHighlight);
      // The same two colours swapped one pixel further in, which makes the outline look like a
      // groove.
      bevel(Inset(rect, 1), kHighlight, kShadow);
      return;
  }
  bevel(rect, b.outerTopLeft, b.outerBottomRight);
  bevel(Inset(rect, 1), b.innerTopLeft, b.innerBottomRight);
}

// A dotted outline: every other laid-out pixel, each as large as the scaling makes it.
void Painter::DrawFocusRect(const gfx::PixelRect& rect) {
  const bool scaled = !scaling_.IsIdentity();
  // Unscaled dots share this one colour setting; FillPixel sets the colour itself for each scaled
  // dot.
  if (!scaled) SetColor(theme::kText);
  const auto dot = [&](int x, int y) {
    if (scaled) {
      FillPixel(x, y, theme::kText);
    } else {
      SDL_RenderDrawPoint(renderer_, x + originX_, y + originY_);
    }
  };
  for (int x = rect.left; x < rect.right; x += 2) {
    dot(x, rect.top);
    dot(x, rect.bottom - 1);
  }
  for (int y = rect.top; y < rect.bottom; y += 2) {
    dot(rect.left, y);
    dot(rect.right - 1, y);
  }
}

void Painter::DrawTexture(SDL_Texture* texture, const gfx::PixelRect& rect) {
  if (texture == nullptr) return;
  const SDL_Rect target = ToTarget(rect);
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  if (scaling_.IsIdentity() || (width == target.w && height == target.h)) {
    SDL_RenderCopy(renderer_, texture, nullptr, &target);
    return;
  }
  // Pictures and the views' frames stretched smoothly; they are drawn at their own size otherwise.
  SDL_ScaleMode mode = SDL_ScaleModeNearest;
  // The texture belongs to the caller, so its own scale mode is read first and put back after the
  // copy.
  SDL_GetTextureScaleMode(texture, &mode);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
  SDL_SetTextureScaleMode(texture, mode);
}

// Text is laid out where it lands, in the render target's pixels, with the text cache's font at the
// scaled size: sharp at any size, never stretched.
void Painter::DrawText(std::string_view text, const gfx::PixelRect& rect, unsigned format, SDL_Color color,
                       const SDL_Color* background) {
  if (text_ == nullptr) return;
  const bool centred = (format & kDtCenter) != 0;
  // kDtSingleLine overrides kDtWordBreak. Unwrapped text passes 0 as its wrap width, so a wrapped
  // area is kept at 1 or more to stay distinct from it.
  const bool wrap = (format & kDtWordBreak) != 0 && (format & kDtSingleLine) == 0;
  const SDL_Rect area = ToTarget(rect);
  const TextImage image = text_->Get(text, color, wrap ? std::max(area.w, 1) : 0, centred);
  if (image.texture == nullptr) return;
  int x = area.x;
  // An image wider than the area gets a negative offset and sticks out equally on both sides; only
  // the painter's clip cuts it, not rect.
  if (centred) x = area.x + (area.w - image.width) / 2;
  int y = area.y;
  // Vertical centring needs kDtSingleLine as well; without it the text starts at the top of the
  // area.
  if ((format & kDtVCenter) != 0 && (format & kDtSingleLine) != 0) y = area.y + (area.h - image.height) / 2;
  const SDL_Rect box{x, y, image.width, image.height};
  if (background != nullptr) FillTarget(box, *background);
  SDL_RenderCopy(renderer_, image.texture, nullptr, &box);
}

int Painter::WrappedHeight(std::string_view text, int width, bool centred) const {
  if (text_ == nullptr) return 0;
  // Subtracting the mapped zero turns a position into a length, so any offset from centring the
  // tree cancels out.
  const int wrapAt = scaling_.X(std::max(width, 1)) - scaling_.X(0);
  const int height = text_->Get(text, theme::kText, std::max(wrapAt, 1), centred).height;
  // The cache measures in target pixels, while callers lay out in unscaled ones: at a factor of
  // 1.5, a height of 39 comes back as 26.
  return scaling_.IsIdentity() ? height : static_cast<int>(std::lround(height / scaling_.Factor()));
}

SDL_Point Painter::MeasureText(std::string_view text) const {
  return text_ != nullptr ? text_->Measure(text) : SDL_Point{0, 0};
}

}  // namespace ui
