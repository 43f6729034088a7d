// The random players' keys and panel actions.
#include "support/random_players.h"

#include <iterator>

namespace {

using K = input::KeyPlace;

constexpr K kPlayerKeys[] = {K::W,  K::S,    K::A,    K::D,     K::LeftCtrl,
                             K::Up, K::Down, K::Left, K::Right, K::RightCtrl};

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
  keys_ = input::KeyState{};
  // Forward and kick more often than the rest, so the robots meet the ball and goals are scored.
  for (std::size_t i = 0; i < std::size(kPlayerKeys); ++i) {
    const bool keen = i % 5 == 0 || i % 5 == 4;
    if (Chance(keen ? 2 : 3)) keys_.Press(kPlayerKeys[i]);
  }
  if (Chance(20)) {
    keys_.Press(static_cast<K>(std::uniform_int_distribution<std::size_t>(0, input::kKeyPlaceCount - 1)(generator_)));
  }
  hold_ = std::uniform_int_distribution<int>(1, 30)(generator_);
}
