// One frame of the match, and the drag zoom measured from the press point.
#include "views/game_view.h"

#include "game/world.h"

void GameView::DrawScene() {
  if (device == nullptr) return;
  device->Clear(gfx::kClearTarget, clearColor, 0.0f, 0);
  device->BeginScene();
  if (world != nullptr) world->Draw();
  device->EndScene();
  device->Present();
}

void GameView::OnMouseButton(bool down, unsigned, int x, int y) {
  int vx = 0;
  int vy = 0;
  if (!down || !WindowToViewport(x, y, vx, vy)) return;
  GetVisibleSize(dragWidth, dragHeight);
  const auto pressed = static_cast<float>(vx);
  zoomMap.Set(pressed - kDragBand, pressed + kDragBand, kWidestZoom, kNarrowestZoom);
}

void GameView::OnMouseMove(unsigned flags, int x, int y) {
  int vx = 0;
  int vy = 0;
  if ((flags & kMouseLeftButton) == 0 || !WindowToViewport(x, y, vx, vy)) return;
  ZoomAboutCentre(zoomMap.Map(static_cast<float>(vx)));
}

void GameView::ZoomAboutCentre(float factor) {
  float cx = 0.0f;
  float cy = 0.0f;
  GetViewCentre(cx, cy);
  const float hw = factor * dragWidth * 0.5f;
  const float hh = factor * dragHeight * 0.5f;
  SetExtents(cx - hw, cy - hh, cx + hw, cy + hh);
}
