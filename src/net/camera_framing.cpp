// The framing: every camera move kept, then passed on to the views.
#include "net/camera_framing.h"

#include "game/game_tick.h"

namespace net {

void CameraFraming::SetFieldExtents(float left, float bottom, float right, float top) {
  framing_.field[0] = left;
  framing_.field[1] = bottom;
  framing_.field[2] = right;
  framing_.field[3] = top;
  if (target_ != nullptr) target_->SetFieldExtents(left, bottom, right, top);
}

void CameraFraming::CentreLeftView(float x, float y) {
  framing_.left[0] = x;
  framing_.left[1] = y;
  if (target_ != nullptr) target_->CentreLeftView(x, y);
}

void CameraFraming::CentreRightView(float x, float y) {
  framing_.right[0] = x;
  framing_.right[1] = y;
  if (target_ != nullptr) target_->CentreRightView(x, y);
}

void CameraFraming::Restore(const Framing& f) {
  SetFieldExtents(f.field[0], f.field[1], f.field[2], f.field[3]);
  CentreLeftView(f.left[0], f.left[1]);
  CentreRightView(f.right[0], f.right[1]);
}

// The field as the tick frames it at this zoom, kept by a framing with no views behind it.
Framing StartFraming(float zoom) {
  CameraFraming framing(nullptr, Framing{});
  FrameFieldAtZoom(framing, zoom);
  return framing.Current();
}

}  // namespace net
