// Keeps an X protocol error that SDL's own timing makes harmless from ending the game.
#pragma once

namespace ui {

// Puts a handler over the X error handler in place that drops BadWindow for a message sent
// to a window, and hands every other error on to the handler before it. Calling it again changes
// nothing.
void GuardAgainstMessagesToGoneWindows();

}  // namespace ui
