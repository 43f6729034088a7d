// Computer players in the simulator: seeded from the run's seed, so a run repeats exactly.
#include "computer_drivers.h"

#include "game/world.h"

namespace sim {

ComputerDrivers::ComputerDrivers(const SimOptions& options, std::uint64_t matchSeed) : seats_(matchSeed) {
  for (int player = 0; player < 2; ++player) seats_.Seat(player, options.computers[static_cast<std::size_t>(player)]);
}

void ComputerDrivers::Drive(const World& world, TickCommands& commands) {
  if (!Any()) return;
  world.SaveState(state_);
  seats_.Drive(state_, commands);
}

}  // namespace sim
