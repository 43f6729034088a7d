// gridbrawl-sim --host/--join with --lobby: the host opens a room, writes its code first on standard
// error and plays on its port while the room is kept; the joiner asks the lobby for the code's host and
// plays it at the address the lobby saw, as a direct --join would. With --public the host's room is
// listed, with the score and time, until the match ends.
#pragma once

#include <ostream>

#include "run_input.h"
#include "sim_options.h"

namespace sim {

// Exit status as RunOnline's; 1 also when the lobby does not answer or refuses.
int RunOnlineByLobby(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err);
// --rooms: the lobby's public rooms, one line each on out ("no public rooms" when there are none).
int ListPublicRooms(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sim
