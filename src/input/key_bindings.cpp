// The default keys and the snapshot read through the bindings.
#include "input/key_bindings.h"

namespace input {

KeyBindings KeyBindings::Defaults() {
  KeyBindings b;
  b.players[0].codes = {kKeyW, kKeyS, kKeyA, kKeyD, kKeyLeftControl};
  b.players[1].codes = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyRightControl};
  return b;
}

void KeyBindings::Read(const KeyState& keys, PlayerCommands (&out)[2]) const {
  for (int p = 0; p < 2; ++p) {
    const std::array<int, 5>& c = players[p].codes;
    out[p] = PlayerCommands{IsKeyDown(keys, c[0]), IsKeyDown(keys, c[1]), IsKeyDown(keys, c[2]),
                            IsKeyDown(keys, c[3]), IsKeyDown(keys, c[4])};
  }
}

}  // namespace input
