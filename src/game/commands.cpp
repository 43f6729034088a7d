// Command records: a player's commands combined and as bits, the panel's list of presses.
#include "game/commands.h"

#include <algorithm>

// Add refuses a press once kMax are held, leaving the list as it was, and comparison ignores the
// slots past count.
bool PanelActions::Add(PanelAction action) {
  if (count >= kMax) return false;
  list[count++] = action;
  return true;
}

bool operator==(const PanelActions& a, const PanelActions& b) {
  return a.count == b.count && std::equal(a.begin(), a.end(), b.begin());
}

PlayerCommands HeldByEither(const PlayerCommands& a, const PlayerCommands& b) {
  return {a.forward || b.forward, a.backward || b.backward, a.left || b.left, a.right || b.right, a.kick || b.kick};
}

unsigned CommandBits(const PlayerCommands& p) {
  // Shifts bind tighter than |, so forward and right held give 1 | 8 = 9, which CommandsFromBits
  // splits back into those two.
  return static_cast<unsigned>(p.forward | p.backward << 1 | p.left << 2 | p.right << 3 | p.kick << 4);
}

PlayerCommands CommandsFromBits(unsigned bits) {
  return {(bits & 1u) != 0, (bits & 2u) != 0, (bits & 4u) != 0, (bits & 8u) != 0, (bits & 16u) != 0};
}
