// gridbrawl-sim --host/--join with --lobby: the host opens a room, writes its code first on standard
// error and plays on its port while the room is kept; the joiner asks the lobby for the code's host and
// plays it at the address the lobby saw, as a direct --join would.
#pragma once

#include <ostream>

#include "run_input.h"
#include "sim_options.h"

namespace sim {

// Exit status as RunOnline's; 1 also when the lobby does not answer or refuses.
int RunOnlineByLobby(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err);

}  // namespace sim
