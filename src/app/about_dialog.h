// The About box: the game's name and version, the goal of a match and a warning, over the game window.
#pragma once

#include <functional>

#include "platform/ui/dialog.h"

class AboutDialog : public ui::Dialog {
 public:
  // howToPlay: what the How to play button opens; null: the button does nothing.
  explicit AboutDialog(std::function<void()> howToPlay = nullptr);

  void OnCommand(int id, int notifyCode) override;

 private:
  std::function<void()> howToPlay_;
};
