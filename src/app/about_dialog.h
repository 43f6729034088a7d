// The About box: the game's name and version, the goal of a match and a warning, over the game window.
#pragma once

#include "platform/ui/dialog.h"

class AboutDialog : public ui::Dialog {
 public:
  AboutDialog();
};
