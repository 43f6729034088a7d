// Seating the computers and gathering their commands.
#include "computer/computer_seats.h"

#include "computer/computer_random.h"

namespace computer {

void ComputerSeats::Seat(int player, std::optional<Level> level) {
  std::optional<ComputerPlayer>& seat = players_[static_cast<std::size_t>(player)];
  seat.reset();
  // The seed depends only on the match's seed and the player, so reseating a player restarts the
  // same random sequence, whatever the level.
  if (level) seat.emplace(player, *level, ComputerSeed(matchSeed_, player));
}

void ComputerSeats::Drive(const MatchState& state, TickCommands& commands) {
  for (std::optional<ComputerPlayer>& seat : players_) {
    // Both computers read the same unchanged state, so neither sees the other's commands for this
    // tick.
    if (seat) commands.players[seat->Player()] = seat->Decide(state);
  }
}

}  // namespace computer
