// gridbrawl-sim --host/--join with --lobby: both meet through the lobby over the path ICE finds. The
// host opens a room, writes its code first on standard error and plays on its port, which the path's
// loopback bridge feeds; the joiner takes the room, waits for the path and plays through its bridge, as
// a direct --join would. Each tells the path it took ("direct", "through the relay"). With --public the
// host's room is listed, with the score and time, until the match ends.
#pragma once

#include <ostream>

#include "run_input.h"
#include "sim_options.h"

namespace sim {

// Exit status as RunOnline's; 1 also when the lobby does not answer or refuses, or no path is found.
int RunOnlineByLobby(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err);
// --rooms: the lobby's public rooms, one line each on out ("no public rooms" when there are none).
int ListPublicRooms(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sim
