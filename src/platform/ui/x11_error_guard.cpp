// The X error guard.
#include "platform/ui/x11_error_guard.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace ui {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previousHandler = nullptr;

// SDL 2.26 wakes its own event wait by sending a message to its newest window over a second
// connection to the X server. When that window is destroyed at the same moment (a dialog closing on
// the click that woke the wait), the server may see the destruction first and answer the message with
// BadWindow, and Xlib's default handler ends the process. A message to a window that is gone has no
// reader; dropping the error loses nothing.
int DropMessagesToGoneWindows(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void GuardAgainstMessagesToGoneWindows() {
  const ErrorHandler replaced = XSetErrorHandler(DropMessagesToGoneWindows);
  if (replaced != DropMessagesToGoneWindows) previousHandler = replaced;
}

}  // namespace ui
