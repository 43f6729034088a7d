// Filled rectangles, lines, bevels and text on the top-level window's renderer.
#include "platform/ui/painter.h"

#include <algorithm>

#include "platform/ui/text_cache.h"
#include "platform/ui/theme.h"

namespace ui {
namespace {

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

Painter::Painter(SDL_Renderer* renderer, TextCache* text, int originX, int originY, const SDL_Rect& clip)
    : renderer_(renderer), text_(text), originX_(originX), originY_(originY), clip_(clip) {
  Restore();
}

void Painter::Restore() {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, &clip_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
}

SDL_Rect Painter::ToTarget(const gfx::PixelRect& rect) const {
  return {rect.left + originX_, rect.top + originY_, rect.Width(), rect.Height()};
}

void Painter::SetColor(SDL_Color color) { SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a); }

void Painter::FillRect(const gfx::PixelRect& rect, SDL_Color color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const SDL_Rect target = ToTarget(rect);
  SetColor(color);
  SDL_RenderFillRect(renderer_, &target);
}

void Painter::FrameRect(const gfx::PixelRect& rect, SDL_Color color) {
  if (rect.Width() <= 0 || rect.Height() <= 0) return;
  const SDL_Rect target = ToTarget(rect);
  SetColor(color);
  SDL_RenderDrawRect(renderer_, &target);
}

void Painter::DrawLine(int x0, int y0, int x1, int y1, SDL_Color color) {
  SetColor(color);
  SDL_RenderDrawLine(renderer_, x0 + originX_, y0 + originY_, x1 + originX_, y1 + originY_);
}

void Painter::DrawEdge(const gfx::PixelRect& rect, Edge edge) {
  using namespace theme;
  const auto bevel = [&](const gfx::PixelRect& r, SDL_Color topLeft, SDL_Color bottomRight) {
    DrawLine(r.left, r.bottom - 1, r.left, r.top, topLeft);
    DrawLine(r.left, r.top, r.right - 1, r.top, topLeft);
    DrawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
    DrawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, bottomRight);
  };
  Bevel b{};
  switch (edge) {
    case Edge::kSunken: b = {kShadow, kHighlight, kDarkShadow, kLight}; break;
    case Edge::kSunkenThin: bevel(rect, kShadow, kHighlight); return;
    case Edge::kRaised: b = {kHighlight, kDarkShadow, kLight, kShadow}; break;
    case Edge::kPressed: b = {kDarkShadow, kHighlight, kShadow, kLight}; break;
    case Edge::kEtched:
      bevel(rect, kShadow, kHighlight);
      bevel(Inset(rect, 1), kHighlight, kShadow);
      return;
  }
  bevel(rect, b.outerTopLeft, b.outerBottomRight);
  bevel(Inset(rect, 1), b.innerTopLeft, b.innerBottomRight);
}

void Painter::DrawFocusRect(const gfx::PixelRect& rect) {
  SetColor(theme::kText);
  for (int x = rect.left; x < rect.right; x += 2) {
    SDL_RenderDrawPoint(renderer_, x + originX_, rect.top + originY_);
    SDL_RenderDrawPoint(renderer_, x + originX_, rect.bottom - 1 + originY_);
  }
  for (int y = rect.top; y < rect.bottom; y += 2) {
    SDL_RenderDrawPoint(renderer_, rect.left + originX_, y + originY_);
    SDL_RenderDrawPoint(renderer_, rect.right - 1 + originX_, y + originY_);
  }
}

void Painter::DrawTexture(SDL_Texture* texture, const gfx::PixelRect& rect) {
  if (texture == nullptr) return;
  const SDL_Rect target = ToTarget(rect);
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
}

void Painter::DrawText(std::string_view text, const gfx::PixelRect& rect, unsigned format, SDL_Color color,
                       const SDL_Color* background) {
  if (text_ == nullptr) return;
  const bool centred = (format & kDtCenter) != 0;
  const bool wrap = (format & kDtWordBreak) != 0 && (format & kDtSingleLine) == 0;
  const TextImage image = text_->Get(text, color, wrap ? std::max(rect.Width(), 1) : 0, centred);
  if (image.texture == nullptr) return;
  int x = rect.left;
  if (centred) x = rect.left + (rect.Width() - image.width) / 2;
  int y = rect.top;
  if ((format & kDtVCenter) != 0 && (format & kDtSingleLine) != 0) y = rect.top + (rect.Height() - image.height) / 2;
  const gfx::PixelRect box{x, y, x + image.width, y + image.height};
  if (background != nullptr) FillRect(box, *background);
  DrawTexture(image.texture, box);
}

int Painter::WrappedHeight(std::string_view text, int width, bool centred) const {
  if (text_ == nullptr) return 0;
  return text_->Get(text, theme::kText, std::max(width, 1), centred).height;
}

SDL_Point Painter::MeasureText(std::string_view text) const {
  return text_ != nullptr ? text_->Measure(text) : SDL_Point{0, 0};
}

}  // namespace ui
