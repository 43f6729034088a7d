// gridbrawl-sim --watch CODE --lobby HOST:PORT: a spectator without a window. It runs the room's final
// ticks from the first, as they come through the lobby, catching up at once and then following about
// a second behind; its trace is the players' own.
#pragma once

#include <ostream>

#include "sim_options.h"

namespace sim {

// Exit status: 0 the match watched to its end, 1 the lobby did not answer, refused or the stream stopped.
int RunWatch(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sim
