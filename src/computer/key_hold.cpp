// A key changes only once it has been where it is long enough.
#include "computer/key_hold.h"

namespace computer {

PlayerCommands KeyHold::Press(const PlayerCommands& wanted) {
  const std::array<bool, kKeys> want = {wanted.forward, wanted.backward, wanted.left, wanted.right, wanted.kick};
  for (int key = 0; key < kKeys; ++key) {
    const auto k = static_cast<std::size_t>(key);
    if (want[k] != down_[k] && held_[k] >= kShortestKeyTicks) {
      down_[k] = want[k];
      held_[k] = 0;
    }
    ++held_[k];
  }
  PlayerCommands keys;
  keys.forward = down_[0];
  keys.backward = down_[1];
  keys.left = down_[2];
  keys.right = down_[3];
  keys.kick = down_[4];
  return keys;
}

}  // namespace computer
