// Push button drawing and click tracking.
#include "platform/ui/push_button.h"

#include "platform/ui/painter.h"
#include "platform/ui/theme.h"

namespace ui {

// Draws a button and turns a left click or a press of the space bar into one command to the
// parent. A left press starts tracking and takes the capture, so the release is seen wherever it
// happens, but it clicks only when it lands inside. The space bar runs through its own flag, and
// painting combines both with the pushed state.
bool PushButton::Inside(int x, int y) const {
  const gfx::PixelRect r = GetClientRect();
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void PushButton::Click() {
  if (GetParent() != nullptr) GetParent()->OnCommand(GetDlgCtrlID(), kBnClicked);
}

// Claims the background as done, because PaintFace fills the whole client rectangle itself.
bool PushButton::OnEraseBkgnd(Painter&) { return true; }

void PushButton::SetPushed(bool pushed) {
  if (pushed == pushed_) return;
  pushed_ = pushed;
  InvalidateRect();
}

void PushButton::OnPaint(Painter& painter) { PaintFace(painter); }

void PushButton::PaintFace(Painter& painter) {
  gfx::PixelRect r = GetClientRect();
  const bool pressed = ShowsPressed();
  painter.FillRect(r, pressed ? theme::kPressedFace : (IsHot() ? theme::kHotFace : theme::kFace));
  if (isDefault_ || HasFocus()) {
    painter.FrameRect(r, theme::kFrame);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  }
  painter.DrawEdge(r, pressed ? Edge::kPressed : Edge::kRaised);
  gfx::PixelRect label = r;
  // Both sides move by one, so the centred text shifts down and right without its space changing
  // size.
  if (pressed) label = {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
  painter.DrawText(GetWindowText(), label, kDtCenter | kDtVCenter | kDtSingleLine,
                   IsWindowEnabled() ? theme::kText : theme::kGrayText);
  if (HasFocus()) painter.DrawFocusRect({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}

void PushButton::OnMouseDown(MouseButton button, unsigned, int x, int y) {
  if (button != MouseButton::kLeft) return;
  tracking_ = true;
  pointerInside_ = Inside(x, y);
  SetCapture();
  InvalidateRect();
}

void PushButton::OnMouseUp(MouseButton button, unsigned flags, int x, int y) {
  if (button != MouseButton::kLeft) {
    Window::OnMouseUp(button, flags, x, y);
    return;
  }
  if (!tracking_) return;
  const bool clicked = Inside(x, y);
  tracking_ = false;
  ReleaseCapture();
  InvalidateRect();
  // Comes last, once tracking and capture are given up, so the parent's handler meets a button
  // that is no longer held.
  if (clicked) Click();
}

void PushButton::OnMouseMove(unsigned, int x, int y) {
  if (!tracking_) return;
  const bool inside = Inside(x, y);
  if (inside != pointerInside_) InvalidateRect();
  pointerInside_ = inside;
}

void PushButton::OnMouseEnter() { InvalidateRect(); }

void PushButton::OnMouseLeave() { InvalidateRect(); }

// Losing the capture to another window abandons the press without a click.
void PushButton::OnCaptureChanged() {
  if (GetCapture() == this) return;
  tracking_ = false;
  InvalidateRect();
}

bool PushButton::OnKeyDown(SDL_Keycode key) {
  if (key != SDLK_SPACE) return false;
  spaceHeld_ = true;
  InvalidateRect();
  return true;
}

bool PushButton::OnKeyUp(SDL_Keycode key) {
  // A release whose press went elsewhere makes no click.
  if (key != SDLK_SPACE || !spaceHeld_) return false;
  spaceHeld_ = false;
  InvalidateRect();
  Click();
  return true;
}

}  // namespace ui
