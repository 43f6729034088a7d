// gridbrawl-sim --host / --join: a networked match without a window, in real time, 25 ms a tick. The
// trace is written as ticks become final, by a straight run of the final records beside the online
// match, and each of its lines is checked against the online match's own state at that tick.
#pragma once

#include <ostream>

#include "net/match_progress.h"
#include "net/rollback_session.h"
#include "run_input.h"
#include "sim_options.h"

namespace sim {

// Exit status: 0 the whole match played and in step, 1 it could not be played to its end, 2 bad input.
// spectators, when given, is told of every final tick as well; progress, if given, follows the final
// ticks' score and count.
int RunOnline(const SimOptions& options, const RunInput& input, std::ostream& out, std::ostream& err,
              net::ConfirmedTickSink* spectators = nullptr, net::MatchProgress* progress = nullptr);

}  // namespace sim
