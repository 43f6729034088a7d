// A push button: raised at rest, lit under the pointer, sunken while held, a dotted frame when focused.
#pragma once

#include "platform/ui/window.h"

namespace ui {

class PushButton : public Window {
 public:
  explicit PushButton(bool isDefault) : isDefault_(isDefault) {}

  bool IsDefault() const { return isDefault_; }
  // What a completed click does: the parent hears of it.
  virtual void Click();

  void OnPaint(Painter& painter) override;
  bool OnEraseBkgnd(Painter& painter) override;
  void OnMouseDown(MouseButton button, unsigned flags, int x, int y) override;
  void OnMouseUp(MouseButton button, unsigned flags, int x, int y) override;
  void OnMouseMove(unsigned flags, int x, int y) override;
  void OnMouseEnter() override;
  void OnMouseLeave() override;
  void OnCaptureChanged() override;
  bool OnKeyDown(SDL_Keycode key) override;
  bool OnKeyUp(SDL_Keycode key) override;
  bool WantsFocus() const override { return true; }
  // A button that stands for a state (Pause while paused) stays drawn pressed until set back.
  void SetPushed(bool pushed);
  bool IsPushed() const { return pushed_; }

 protected:
  // Drawn pressed: held with the pointer over it, or held with the space bar.
  bool ShowsPressed() const { return (tracking_ && pointerInside_) || spaceHeld_ || pushed_; }
  virtual void PaintFace(Painter& painter);

 private:
  bool Inside(int x, int y) const;

  bool isDefault_;
  bool tracking_ = false;
  bool pointerInside_ = false;
  bool spaceHeld_ = false;
  bool pushed_ = false;
};

}  // namespace ui
