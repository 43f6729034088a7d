// Check box drawing and toggling.
#include "platform/ui/check_box.h"

#include "platform/ui/painter.h"
#include "platform/ui/theme.h"

namespace ui {
namespace {

// Draws a check box as a sunken square, a tick and a label beside it, and keeps its checked state.
// A click flips the state before PushButton handles the rest, so whoever is told reads the new
// value. SetChecked alone only repaints and sends no click.
constexpr int kBoxSize = 13;
constexpr int kTextGap = 4;

}  // namespace

void CheckBox::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  InvalidateRect();
}

bool CheckBox::OnEraseBkgnd(Painter&) { return true; }

void CheckBox::Click() {
  SetChecked(!checked_);
  PushButton::Click();
}

void CheckBox::PaintFace(Painter& painter) {
  const gfx::PixelRect client = GetClientRect();
  const int top = (client.Height() - kBoxSize) / 2;
  const gfx::PixelRect box{0, top, kBoxSize, top + kBoxSize};
  painter.FillRect(box, ShowsPressed() ? theme::kFace : (IsHot() ? theme::kHotFace : theme::kWindow));
  painter.DrawEdge(box, Edge::kSunken);
  if (checked_) {
    // A tick of three pixel rows, as the classic mark is drawn.
    for (int row = 0; row < 3; ++row) {
      // Each row repeats the same two strokes one pixel lower: row 0 dips to top + 7, row 2 to top
      // + 9, still inside the box.
      const int y = top + 6 + row;
      painter.DrawLine(3, y - 1, 5, y + 1, theme::kText);
      painter.DrawLine(5, y + 1, 9, y - 3, theme::kText);
    }
  }
  const gfx::PixelRect label{kBoxSize + kTextGap, 0, client.right, client.bottom};
  painter.DrawText(GetWindowText(), label, kDtLeft | kDtVCenter | kDtSingleLine, theme::kText);
  if (HasFocus()) {
    const SDL_Point size = painter.MeasureText(GetWindowText());
    const int textTop = (client.Height() - size.y) / 2;
    painter.DrawFocusRect({label.left - 1, textTop, label.left + size.x + 1, textTop + size.y});
  }
}

}  // namespace ui
