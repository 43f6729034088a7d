// A horizontal slider: a thumb on a sunken groove, dragged or clicked to a place with the left button.
#pragma once

#include "platform/ui/window.h"

namespace ui {

// While dragged it tells the parent of every new position (kTbThumbTrack), and once at the end of the
// drag (kTbEndTrack); SetPos tells nobody.
class Slider : public Window {
 public:
  void SetRange(int minimum, int maximum);
  void SetPos(int pos);
  int GetPos() const { return pos_; }
  bool IsDragged() const { return tracking_; }

  void OnPaint(Painter& painter) override;
  void OnMouseDown(MouseButton button, unsigned flags, int x, int y) override;
  void OnMouseUp(MouseButton button, unsigned flags, int x, int y) override;
  void OnMouseMove(unsigned flags, int x, int y) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnCaptureChanged() override;

  static constexpr int kThumbWidth = 11;

 private:
  // The position whose thumb centre lies nearest x.
  int PosAt(int x) const;
  int ThumbCentre() const;
  void DragTo(int x);
  void EndDrag();
  void Notify(int code);

  int minimum_ = 0;
  int maximum_ = 100;
  int pos_ = 0;
  bool tracking_ = false;
};

}  // namespace ui
