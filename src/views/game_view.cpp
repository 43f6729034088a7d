// One frame of the match, and the drag zoom measured from the press point.
#include "views/game_view.h"

#include <algorithm>
#include <bit>

#include "game/world.h"
#include "gfx/draw_context.h"

void GameView::DrawScene() {
  if (device == nullptr) return;
  device->ClearTarget(clearColor);
  device->BeginScene();
  if (world != nullptr) {
    gfx::DrawContext context{*device, textures, transforms};
    world->Draw(context);
  }
  device->EndScene();
  device->Present();
}

void GameView::OnMouseButton(bool down, unsigned flags, int x, int y) {
  if (!down) {
    // The flags hold the released button and those still held: a lone bit was the last one.
    if (std::popcount(flags & kMouseButtons) <= 1) dragging = false;
    return;
  }
  int vx = 0;
  int vy = 0;
  if (!WindowToViewport(x, y, vx, vy)) return;
  GetVisibleSize(dragWidth, dragHeight);
  const auto pressed = static_cast<float>(vx);
  zoomMap.Set(pressed - kDragBand, pressed + kDragBand, kWidestZoom, kNarrowestZoom);
  dragging = true;
}

void GameView::OnMouseMove(unsigned flags, int x, int y) {
  int vx = 0;
  int vy = 0;
  if (!dragging || (flags & kMouseLeftButton) == 0 || !WindowToViewport(x, y, vx, vy)) return;
  ZoomAboutCentre(zoomMap.Map(static_cast<float>(vx)));
}

void GameView::ZoomAboutCentre(float factor) {
  // A view that never had a size has nothing to scale.
  if (!(dragWidth > 0.0f && dragHeight > 0.0f)) return;
  factor = LimitedFactor(factor);
  float cx = 0.0f;
  float cy = 0.0f;
  GetViewCentre(cx, cy);
  const float hw = factor * dragWidth * 0.5f;
  const float hh = factor * dragHeight * 0.5f;
  SetExtents(cx - hw, cy - hh, cx + hw, cy + hh);
}

float GameView::LimitedFactor(float factor) const {
  const float closest = kClosestSpan / std::min(dragWidth, dragHeight);
  const float farthest = kFarthestSpan / std::max(dragWidth, dragHeight);
  return std::max(closest, std::min(factor, farthest));
}
