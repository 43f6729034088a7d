// Re-centring a player view keeps its visible size, which already has the window's shape.
#include "views/field_view.h"

void FieldView::OnMouseMove(unsigned, int, int) {}

void FieldView::CentreLeftView(float x, float y) { Centre(leftView, x, y); }

void FieldView::CentreRightView(float x, float y) { Centre(rightView, x, y); }

void FieldView::SetFieldExtents(float left, float bottom, float right, float top) {
  SetExtents(left, bottom, right, top);
}

void FieldView::Centre(GameView* view, float x, float y) {
  if (view == nullptr) return;
  float w = 0.0f;
  float h = 0.0f;
  view->GetVisibleSize(w, h);
  const float hw = w * 0.5f;
  const float hh = h * 0.5f;
  view->SetExtents(x - hw, y - hh, x + hw, y + hh);
}
