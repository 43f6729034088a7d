// The computer in either player's seat, both or neither: each seated computer draws its numbers from
// the match's seed, so a match repeats exactly, and answers the match state with its player's commands.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "computer/computer_level.h"
#include "computer/computer_player.h"
#include "game/commands.h"

struct MatchState;

namespace computer {

class ComputerSeats {
 public:
  explicit ComputerSeats(std::uint64_t matchSeed) : matchSeed_(matchSeed) {}

  // A new computer at this level in the player's seat (0 or 1), or nobody. A new computer remembers
  // nothing of the match it did not watch.
  void Seat(int player, std::optional<Level> level);
  bool Any() const { return players_[0] || players_[1]; }
  // Each seated computer's commands in its player's place in the record, decided from the state the
  // match is in before the tick; an empty seat's place is left as it is.
  void Drive(const MatchState& state, TickCommands& commands);

 private:
  std::uint64_t matchSeed_;
  std::array<std::optional<ComputerPlayer>, 2> players_;
};

}  // namespace computer
