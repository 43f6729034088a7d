// Slider drawing and dragging.
#include "platform/ui/slider.h"

#include <algorithm>

#include "platform/ui/painter.h"
#include "platform/ui/theme.h"

namespace ui {
namespace {

// Converts between positions in a range and pixels along the groove, and turns left-button drags
// into notifications. A press takes the capture and moves the thumb to the pointer at once; later
// moves go through DragTo, and a release or a lost capture ends in EndDrag.
constexpr int kGrooveHeight = 4;

}  // namespace

void Slider::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  // A maximum below the minimum collapses the range to one position, so the clamp in SetPos stays
  // valid.
  maximum_ = std::max(minimum, maximum);
  SetPos(pos_);
}

void Slider::SetPos(int pos) {
  const int clamped = std::clamp(pos, minimum_, maximum_);
  if (clamped == pos_) return;
  pos_ = clamped;
  InvalidateRect();
}

// The thumb's centre runs from half a thumb in from the left edge to half a thumb in from the right.
int Slider::ThumbCentre() const {
  const int travel = std::max(GetClientRect().Width() - kThumbWidth, 0);
  const int span = maximum_ - minimum_;
  // Half the span is added to round to the nearest pixel. At width 111 the travel is 100; position
  // 1 of 0 to 3 gives (100 + 1) / 3 = 33, so the centre is 38.
  return kThumbWidth / 2 + (span > 0 ? ((pos_ - minimum_) * travel + span / 2) / span : 0);
}

int Slider::PosAt(int x) const {
  const int travel = GetClientRect().Width() - kThumbWidth;
  // Without room to travel the division below would have a zero or negative divisor.
  if (travel <= 0) return minimum_;
  const int along = std::clamp(x - kThumbWidth / 2, 0, travel);
  return minimum_ + (along * (maximum_ - minimum_) + travel / 2) / travel;
}

void Slider::OnPaint(Painter& painter) {
  const gfx::PixelRect client = GetClientRect();
  const int middle = client.Height() / 2;
  const gfx::PixelRect groove{kThumbWidth / 2 - 1, middle - kGrooveHeight / 2, client.right - kThumbWidth / 2 + 1,
                              middle + kGrooveHeight / 2};
  painter.FillRect(groove, theme::kWindow);
  painter.DrawEdge(groove, Edge::kSunken);
  const int centre = ThumbCentre();
  // The full width is added back because twice the halved 11 is only 10.
  const gfx::PixelRect thumb{centre - kThumbWidth / 2, 0, centre - kThumbWidth / 2 + kThumbWidth, client.bottom};
  painter.FillRect(thumb, tracking_ ? theme::kPressedFace : (IsHot() ? theme::kHotFace : theme::kFace));
  painter.DrawEdge(thumb, Edge::kRaised);
}

void Slider::OnMouseDown(MouseButton button, unsigned, int x, int) {
  if (button != MouseButton::kLeft) return;
  tracking_ = true;
  SetCapture();
  DragTo(x);
  InvalidateRect();
}

void Slider::OnMouseUp(MouseButton button, unsigned flags, int x, int y) {
  if (button != MouseButton::kLeft) {
    Window::OnMouseUp(button, flags, x, y);
    return;
  }
  if (!tracking_) return;
  DragTo(x);
  // Clears tracking_ before the capture goes, so OnCaptureChanged can't report the end a second
  // time.
  EndDrag();
  ReleaseCapture();
}

void Slider::OnMouseMove(unsigned, int x, int) {
  if (tracking_) DragTo(x);
}

void Slider::OnMouseEnter() { InvalidateRect(); }

void Slider::OnMouseLeave() { InvalidateRect(); }

// A drag cut short (another window took the mouse) ends where it got to.
void Slider::OnCaptureChanged() {
  if (GetCapture() != this && tracking_) EndDrag();
}

void Slider::DragTo(int x) {
  const int pos = PosAt(x);
  if (pos == pos_) return;
  SetPos(pos);
  Notify(kTbThumbTrack);
}

void Slider::EndDrag() {
  tracking_ = false;
  InvalidateRect();
  Notify(kTbEndTrack);
}

void Slider::Notify(int code) {
  if (GetParent() != nullptr) GetParent()->OnCommand(GetDlgCtrlID(), code);
}

}  // namespace ui
