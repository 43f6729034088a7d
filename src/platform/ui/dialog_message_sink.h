// Message boxes and questions on screen in the dialogs' own look, over the window they belong to.
#pragma once

#include "base/message_box.h"

namespace ui {

class DialogMessageSink : public report::MessageSink {
 public:
  // Each blocks until the box is dismissed, and no window's timer fires meanwhile, so no tick runs.
  // Without the dialogs' font SDL's own box shows it, which draws with the display's fonts. Without
  // a display (or when no box can open) a message goes to standard error and a question is answered
  // yes.
  void Show(gfx::WindowHandle owner, const report::Message& message) override;
  bool Ask(gfx::WindowHandle owner, const report::Question& question) override;
};

}  // namespace ui
