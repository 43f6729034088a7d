// The computer players the command line asks for, each replacing its player's keys in every record.
#pragma once

#include <cstdint>

#include "computer/computer_seats.h"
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
  bool Any() const { return seats_.Any(); }

 private:
  computer::ComputerSeats seats_;
  MatchState state_;  // kept so that reading the state every tick does not allocate
};

}  // namespace sim
