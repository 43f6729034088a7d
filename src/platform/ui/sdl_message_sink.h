// Message boxes on screen through SDL's message box, over the window they belong to.
#pragma once

#include <SDL.h>

#include "base/message_box.h"

namespace ui {

// Maps the classic icon bits to SDL's box kinds.
Uint32 MessageBoxFlags(unsigned style);

class SdlMessageSink : public report::MessageSink {
 public:
  // Blocks the UI thread until the box is dismissed, so no tick runs meanwhile. Without a display
  // (or when SDL cannot show the box) the message goes to standard error.
  void Show(gfx::WindowHandle owner, const report::Message& message) override;
};

}  // namespace ui
