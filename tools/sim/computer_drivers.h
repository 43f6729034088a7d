// The computer players the command line asks for, each replacing its player's keys in every record.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "computer/computer_player.h"
#include "game/commands.h"
#include "game/match_state.h"
#include "sim_options.h"

class World;

namespace sim {

class ComputerDrivers {
 public:
  ComputerDrivers(const SimOptions& options, std::uint64_t matchSeed);

  // The record with each computer's commands in its player's place, decided from the world's state.
  void Drive(const World& world, TickCommands& commands);
  bool Any() const { return players_[0] || players_[1]; }

 private:
  std::array<std::optional<computer::ComputerPlayer>, 2> players_;
  MatchState state_;  // kept so that reading the state every tick does not allocate
};

}  // namespace sim
