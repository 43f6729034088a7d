// Combining the two machines' inputs into the record both of them run.
#include "net/side_input.h"

namespace net {

void SideInput::AddShared(PanelAction action) {
  if (action == PanelAction::Sound || panel.count >= kMaxActions) return;
  panel.Add(action);
}

TickCommands CombineInputs(const SideInput& host, const SideInput& joiner) {
  TickCommands record;
  record.players[0] = host.keys;
  record.players[1] = joiner.keys;
  for (PanelAction a : host.panel) record.panel.Add(a);
  for (PanelAction a : joiner.panel) record.panel.Add(a);
  return record;
}

PlayerCommands EitherKeySet(const TickCommands& keyboard) {
  if (keyboard.keyboardFailed) return {};
  return HeldByEither(keyboard.players[0], keyboard.players[1]);
}

}  // namespace net
