// Who drives player 2: the keyboard, or the computer at one of its levels, chosen on the command line
// and changed from the right-click menu during the match.
#pragma once

#include <cstdint>
#include <optional>

#include "computer/computer_level.h"
#include "computer/computer_seats.h"
#include "game/commands.h"
#include "game/match_state.h"

class World;

namespace ui {
class Menu;
}

class ComputerOpponent {
 public:
  // seed: the match's; the computer draws its own numbers from it.
  ComputerOpponent(std::optional<computer::Level> level, std::uint64_t seed);

  // The choice of player 2's driver, checked where it stands now.
  void AddMenuEntries(ui::Menu& menu) const;
  // A menu command: true when it was one of the entries above, which then takes effect.
  bool OnCommand(unsigned id, ui::Menu& menu);
  // Puts the computer's commands in player 2's place, when it drives; read from the world's state.
  void Drive(const World& world, TickCommands& commands);
  bool DrivesPlayer2() const { return level_.has_value(); }

 private:
  void Choose(std::optional<computer::Level> level);
  void CheckEntries(ui::Menu& menu) const;

  std::optional<computer::Level> level_;
  computer::ComputerSeats seats_;
  MatchState state_;  // kept so that reading the state every tick does not allocate
};
