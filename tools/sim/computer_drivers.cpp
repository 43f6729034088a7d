// Computer players in the simulator: seeded from the run's seed, so a run repeats exactly.
#include "computer_drivers.h"

#include "game/world.h"

namespace sim {

ComputerDrivers::ComputerDrivers(const SimOptions& options, std::uint64_t matchSeed) {
  for (int player = 0; player < 2; ++player) {
    if (const auto level = options.computers[static_cast<std::size_t>(player)]) {
      players_[static_cast<std::size_t>(player)].emplace(player, *level, computer::ComputerSeed(matchSeed, player));
    }
  }
}

void ComputerDrivers::Drive(const World& world, TickCommands& commands) {
  if (!Any()) return;
  world.SaveState(state_);
  for (int player = 0; player < 2; ++player) {
    auto& driver = players_[static_cast<std::size_t>(player)];
    if (driver) commands.players[player] = driver->Decide(state_);
  }
}

}  // namespace sim
