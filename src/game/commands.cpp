// Command records: the panel's list of presses and the records' comparison.
#include "game/commands.h"

#include <algorithm>

bool PanelActions::Add(PanelAction action) {
  if (count >= kMax) return false;
  list[count++] = action;
  return true;
}

bool operator==(const PanelActions& a, const PanelActions& b) {
  return a.count == b.count && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const TickCommands& a, const TickCommands& b) {
  return a.players[0] == b.players[0] && a.players[1] == b.players[1] && a.panel == b.panel &&
         a.keyboardFailed == b.keyboardFailed;
}
