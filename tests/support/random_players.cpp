// The random players' keys and panel actions.
#include "support/random_players.h"

#include <iterator>

namespace {

constexpr int kPlayerKeys[] = {kKeyW,  kKeyS,    kKeyA,    kKeyD,     kKeyLeftControl,
                               kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyRightControl};

}  // namespace

TickCommands RandomPlayers::Next(bool paused) {
  TickCommands commands;
  if (--hold_ <= 0) Redraw();
  bindings_.Read(keys_, commands.players);
  commands.keyboardFailed = Chance(500);
  // Paused for a few hundred ticks at a time, so most ticks play.
  if (paused ? Chance(300) : Chance(5000)) commands.panel.Add(PanelAction::Pause);
  if (Chance(3000)) commands.panel.Add(PanelAction::Sound);
  if (Chance(40000)) commands.panel.Add(PanelAction::Restart);
  return commands;
}

void RandomPlayers::Redraw() {
  keys_ = KeyState{};
  // Forward and kick more often than the rest, so the robots meet the ball and goals are scored.
  for (std::size_t i = 0; i < std::size(kPlayerKeys); ++i) {
    const bool keen = i % 5 == 0 || i % 5 == 4;
    if (Chance(keen ? 2 : 3)) keys_[static_cast<std::size_t>(kPlayerKeys[i])] = kKeyDownBit;
  }
  if (Chance(20)) keys_[std::uniform_int_distribution<std::size_t>(0, keys_.size() - 1)(generator_)] = 0xFF;
  hold_ = std::uniform_int_distribution<int>(1, 30)(generator_);
}
