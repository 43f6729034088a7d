// An automatic check box: a click toggles its mark and then tells the parent.
#pragma once

#include "platform/ui/push_button.h"

namespace ui {

class CheckBox : public PushButton {
 public:
  CheckBox() : PushButton(false) {}

  bool IsChecked() const { return checked_; }
  void SetChecked(bool checked);
  void Click() override;
  // The label sits on the dialog's face; neighbours such as a group box title may reach under it.
  bool OnEraseBkgnd(Painter& painter) override;

 protected:
  void PaintFace(Painter& painter) override;

 private:
  bool checked_ = false;
};

}  // namespace ui
