// SDL's own message box, for when the dialogs' font is missing: it draws with the display's fonts.
#pragma once

#include <optional>

#include "base/message_box.h"

namespace ui {

// Each blocks until the box is dismissed; false, or empty, when SDL could not show it.
bool ShowSystemMessageBox(const report::Message& message);
std::optional<bool> AskSystemMessageBox(const report::Question& question);

}  // namespace ui
