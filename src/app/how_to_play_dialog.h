// How to play: one page on the keys as bound now, steering, kicking, the bombers and the cameras' zoom.
#pragma once

#include <string>

#include "input/key_bindings.h"
#include "platform/ui/dialog.h"

class HowToPlayDialog : public ui::Dialog {
 public:
  explicit HowToPlayDialog(const input::KeyBindings& keys);

  bool OnOpen() override;

  // One player's line of the page, e.g. "Player 1: W forward, S backward, A and D turn, Left Ctrl kicks".
  static std::string KeysLine(const input::KeyBindings& keys, int player);

 private:
  input::KeyBindings keys_;
};
