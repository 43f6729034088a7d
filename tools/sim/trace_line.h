// One line of the simulator's trace: the match's state after a tick, as a JSON object.
#pragma once

#include <string>

#include "sim_match.h"

namespace sim {

std::string TraceLine(int tick, SimMatch& match, const TickEvents& events);

}  // namespace sim
